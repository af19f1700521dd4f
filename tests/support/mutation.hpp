// Random damage to a text, for tests that feed a program every kind of malformed file.
#pragma once

#include <random>
#include <string>

namespace support {

// One to four edits: a byte replaced, bytes erased, a byte inserted, or the rest cut off; the
// new bytes drawn from alphabet.
inline std::string mutated(std::string text, std::mt19937& random, const std::string& alphabet) {
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits && !text.empty(); ++e) {
        const std::size_t at = random() % text.size();
        switch (random() % 4) {
            case 0:
                text[at] = alphabet[random() % alphabet.size()];
                break;
            case 1:
                text.erase(at, 1 + random() % 8);
                break;
            case 2:
                text.insert(at, 1, alphabet[random() % alphabet.size()]);
                break;
            default:
                text.resize(at);
                break;
        }
    }
    return text;
}

}  // namespace support
