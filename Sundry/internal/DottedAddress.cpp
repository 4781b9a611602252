#include "Sundry/internal/DottedAddress.h"

namespace sundry::internal {

bool IsDottedAddress(std::string_view text) {
    int parts = 0;
    for (size_t start = 0; start <= text.size(); ++parts) {
        size_t end = text.find('.', start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end == start)
            return false;
        unsigned value = 0;
        for (size_t i = start; i < end; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return false;
            value = value * 10 + static_cast<unsigned>(text[i] - '0');
            if (value > 255)
                return false;
        }
        start = end + 1;
    }
    return parts == 4;
}

} // namespace sundry::internal
