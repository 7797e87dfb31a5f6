/*
 * Renders a phrase in English and compares phrases. english() turns every part into English first,
 * then fillPattern puts those texts into the pattern in one left-to-right pass. Two phrases are
 * equal when their contexts are both null or hold the same text, and their patterns, counts and
 * parts match.
 */
#include "phrase.h"

#include <cstring>

namespace kez {

std::string fillPattern(const std::string& pattern, const std::vector<std::string>& parts, int count) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size()) {
            const char next = pattern[i + 1];
            // With count -1, "%n" is not matched here and is copied as it stands.
            if (next == 'n' && count >= 0) {
                out += std::to_string(count);
                ++i;
                continue;
            }
            if (next >= '1' && next <= '9') {
                const auto k = static_cast<std::size_t>(next - '1');
                if (k < parts.size()) {
                    out += parts[k];
                    ++i;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

std::string Phrase::english() const {
    if (args.empty() && count < 0) return source;
    std::vector<std::string> parts;
    parts.reserve(args.size());
    for (const Phrase& part : args) parts.push_back(part.english());
    return fillPattern(source, parts, count);
}

bool operator==(const Phrase& a, const Phrase& b) {
    const bool sameContext = (a.context == nullptr) == (b.context == nullptr) &&
                             (a.context == nullptr || std::strcmp(a.context, b.context) == 0);
    return sameContext && a.source == b.source && a.count == b.count && a.args == b.args;
}

}  // namespace kez
