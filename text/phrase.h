#pragma once
// A text a person reads, made where no translator can be loaded: the game and the file
// layers are plain C++. A phrase keeps its English pattern (with %1..%9 for its parts and %n
// for a count) apart from the parts, so the window can look the pattern up in a translation
// and put the translated parts into it, in whatever order the language wants them.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// The translation tools read these two as QT_TRANSLATE_NOOP and QT_TRANSLATE_N_NOOP, so every
// pattern made here reaches the translator with its context.
#define KEZ_PHRASE(context, source) (::kez::Phrase{context, source})
#define KEZ_PHRASE_N(context, source) (::kez::Phrase{context, source})

namespace kez {

struct Phrase {
    // The translation context; null for a text shown as it stands (a number, a name typed
    // by a person, a computer seat's name).
    const char* context = nullptr;
    std::string source;
    std::vector<Phrase> args;  // %1, %2 ... in order
    int count = -1;            // %n, and the plural form a translation picks; -1 for none

    Phrase() = default;
    Phrase(const char* context_, std::string source_, int count_ = -1)
        : context(context_), source(std::move(source_)), count(count_) {}

    static Phrase verbatim(std::string text) { return Phrase{nullptr, std::move(text)}; }

    Phrase& arg(Phrase part) & {
        args.push_back(std::move(part));
        return *this;
    }
    Phrase&& arg(Phrase part) && { return std::move(arg(std::move(part))); }
    Phrase&& arg(std::string text) && { return std::move(arg(verbatim(std::move(text)))); }
    // The count of a KEZ_PHRASE_N pattern.
    Phrase&& counting(int n) && {
        count = n;
        return std::move(*this);
    }

    bool empty() const { return source.empty(); }
    // The text in English, as the game shows it with no translation loaded.
    std::string english() const;

    friend bool operator==(const Phrase& a, const Phrase& b);
    // A phrase reads as a text when its English is that text.
    friend bool operator==(const Phrase& a, std::string_view english) { return a.english() == english; }
};

// Puts parts into a pattern in one pass, so a part that itself holds "%1" stays as it is:
// %1..%9 take parts[0..8], %n takes count; a marker with no part is left in place.
std::string fillPattern(const std::string& pattern, const std::vector<std::string>& parts, int count);

// For test failure output.
inline std::ostream& operator<<(std::ostream& out, const Phrase& phrase) { return out << phrase.english(); }

}  // namespace kez
