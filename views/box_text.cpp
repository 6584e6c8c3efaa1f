// The designed boxes' rules on committed text, as the desktop's box input applies them.
#include "views/box_text.h"

#include "data/full_width.h"
#include "data/grid.h"
#include "views/messages.h"

namespace soukan {
namespace {

// Each line of a multi-line box is one value: each is converted on its own.
std::string eachLineHalfWidth(std::string_view text)
{
    std::string out;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        out += toHalfWidthNumber(text.substr(start, end - start));
        if (end == std::string_view::npos)
            return out;
        out += '\n';
        start = end + 1;
    }
}

} // namespace

CommittedText committedBoxText(BoxKind kind, std::string_view typed)
{
    switch (kind) {
    case BoxKind::GridValue: {
        const BoxText fit = fitInBox(toHalfWidthNumber(onOneLine(typed)));
        return {fit.text, fit.cut ? boxTextCutMessage(1) : std::string()};
    }
    case BoxKind::FileName:
        return {onOneLine(typed), {}};
    case BoxKind::RangeValue:
        return {toHalfWidthNumber(onOneLine(typed)), {}};
    case BoxKind::RangeLines:
        return {eachLineHalfWidth(typed), {}};
    }
    return {std::string(typed), {}};
}

} // namespace soukan
