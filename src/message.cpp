#include "message.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace wotd {

Message format_message(const Word& word) {
    Message message;
    auto out = message.chars.begin();
    for (std::string_view part : {message_start, word.text(), message_end})
        out = std::copy(part.begin(), part.end(), out);
    message.length = static_cast<std::size_t>(out - message.chars.begin());
    return message;
}

int write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

}  // namespace wotd
