// What the inflater's tests share: data inflated into room of a given size, in one call.
#pragma once

#include <string>
#include <vector>

#include "inflate.h"

namespace wotd {

using Bytes = std::vector<unsigned char>;

struct Inflated {
    Inflater::Result result;
    std::string text;
};
inline Inflated inflate_all(const Bytes& data, std::size_t room) {
    Bytes out(room);
    Inflater inflater(data, out);
    const Inflater::Result result = inflater.inflate_to(room);
    return {result, std::string(out.begin(),
                                out.begin() + static_cast<std::ptrdiff_t>(inflater.inflated()))};
}

}  // namespace wotd
