// Fuzzes wotd-define's readers of both dictionary formats: the input is cut into a WordNet
// index and data file and a GCIDE index and dictzip file, and a few words are looked up in
// them. Any result is fine, a meaning, none or an error; a crash, a hang or a sanitizer report
// is not. The markup cleaner and the dictzip header reader get the raw input too.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "gcide.h"
#include "gcide_text.h"
#include "wordnet.h"

namespace {

const std::string& directory() {
    static const std::string made = [] {
        char name[] = "/tmp/wotd-fuzz-XXXXXX";
        return std::string(mkdtemp(name));
    }();
    return made;
}

void write(const std::string& name, std::string_view bytes) {
    std::ofstream(directory() + "/" + name, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    wotd::gcide_entry(input);
    wotd::dictzip_chunks({data, size});

    // Four parts, each up to the next 0xFF 0xFF pair.
    std::string_view parts[4];
    std::string_view rest = input;
    for (std::string_view& part : parts) {
        const auto cut = rest.find("\xFF\xFF");
        part = rest.substr(0, cut);
        rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 2);
    }
    write("index.noun", parts[0]);
    write("data.noun", parts[1]);
    for (const char* empty : {"index.verb", "data.verb", "index.adj", "data.adj", "index.adv",
                              "data.adv", "noun.exc", "verb.exc", "adj.exc", "adv.exc"})
        write(empty, "");
    write("gcide.index", parts[2]);
    write("gcide.dict.dz", parts[3]);
    for (const std::string_view word : {"glimmerwick", "glimmerwicks", "quibblenaut", "a"}) {
        wotd::wordnet_meaning(directory(), word);
        wotd::gcide_meaning(directory() + "/gcide", word);
    }
    return 0;
}
