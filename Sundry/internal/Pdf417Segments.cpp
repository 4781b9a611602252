// Splitting a text into runs that each compact well: long digit runs as
// numbers, printable runs as text, the rest as bytes; short runs are then
// folded into their neighbours so mode switches do not cost more than they save.
#include "Sundry/internal/Pdf417Compaction.h"

namespace sundry::internal {

namespace {

bool IsTextByte(unsigned char c) {
    return (c >= 0x20 && c <= 0x7E) || c == '\t' || c == '\n' || c == '\r';
}

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

int Length(const Pdf417Segment& s) {
    return s.end - s.start;
}

void SplitByClass(const unsigned char* text, int from, int to, std::vector<Pdf417Segment>& out) {
    while (from < to) {
        bool isText = IsTextByte(text[from]);
        int end = from;
        while (end < to && IsTextByte(text[end]) == isText)
            ++end;
        out.push_back({isText ? 'T' : 'B', from, end});
        from = end;
    }
}

// Joins segments i..j (inclusive) into one of the given kind.
void Join(std::vector<Pdf417Segment>& s, size_t i, size_t j, char kind) {
    s[i] = {kind, s[i].start, s[j].end};
    s.erase(s.begin() + static_cast<std::ptrdiff_t>(i) + 1,
            s.begin() + static_cast<std::ptrdiff_t>(j) + 1);
}

// A single byte between two text runs travels by byte shift inside text.
bool JoinByteBetweenTexts(std::vector<Pdf417Segment>& s) {
    for (size_t i = 1; i + 1 < s.size(); ++i) {
        if (s[i].kind == 'B' && Length(s[i]) == 1 && s[i - 1].kind == 'T' && s[i + 1].kind == 'T' &&
            Length(s[i - 1]) + Length(s[i + 1]) >= 3) {
            Join(s, i - 1, i + 1, 'T');
            return true;
        }
    }
    return false;
}

// A long text run takes in a neighbouring text run or single byte.
bool LongTextAbsorbs(std::vector<Pdf417Segment>& s) {
    auto absorbable = [](const Pdf417Segment& n) {
        return n.kind == 'T' || (n.kind == 'B' && Length(n) == 1);
    };
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i].kind != 'T' || Length(s[i]) < 5)
            continue;
        if (i + 1 < s.size() && absorbable(s[i + 1])) {
            Join(s, i, i + 1, 'T');
            return true;
        }
        if (i > 0 && absorbable(s[i - 1])) {
            Join(s, i - 1, i, 'T');
            return true;
        }
    }
    return false;
}

// A byte run takes in neighbouring byte runs and short text runs.
bool BytesAbsorb(std::vector<Pdf417Segment>& s) {
    auto absorbable = [](const Pdf417Segment& n) {
        return n.kind == 'B' || (n.kind == 'T' && Length(n) < 5);
    };
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i].kind != 'B')
            continue;
        if (i + 1 < s.size() && absorbable(s[i + 1])) {
            Join(s, i, i + 1, 'B');
            return true;
        }
        if (i > 0 && absorbable(s[i - 1])) {
            Join(s, i - 1, i, 'B');
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<Pdf417Segment> SplitPdf417Segments(const unsigned char* text, int length,
                                               bool forceBinary) {
    std::vector<Pdf417Segment> s;
    s.reserve(20);
    if (forceBinary) {
        s.push_back({'B', 0, length});
        return s;
    }
    int stretch = 0;
    int i = 0;
    while (i < length) {
        int end = i;
        while (end < length && IsDigit(text[end]))
            ++end;
        if (end - i >= 13) {
            SplitByClass(text, stretch, i, s);
            s.push_back({'N', i, end});
            stretch = end;
            i = end;
        } else {
            i = end > i ? end : i + 1;
        }
    }
    SplitByClass(text, stretch, length, s);

    while (JoinByteBetweenTexts(s)) {
    }
    while (LongTextAbsorbs(s)) {
    }
    while (BytesAbsorb(s)) {
    }
    if (s.size() == 1 && s[0].kind == 'T' && Length(s[0]) >= 8) {
        bool digits = true;
        for (int k = s[0].start; k < s[0].end && digits; ++k)
            digits = IsDigit(text[k]);
        if (digits)
            s[0].kind = 'N';
    }
    return s;
}

} // namespace sundry::internal
