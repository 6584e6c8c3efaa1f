// The grid rules, apart from the widget that shows them.
#include "data/grid.h"

namespace soukan {

GridFill gridFromLines(const std::vector<std::string> &lines)
{
    GridFill fill;
    for (std::size_t i = 0; i < kGridBoxes && i < lines.size(); ++i)
        fill.texts[i] = lines[i];
    fill.cutOff = lines.size() > kGridBoxes;
    return fill;
}

BoxText fitInBox(std::string_view text)
{
    if (text.size() <= kGridLineBytes)
        return {std::string(text), false};
    std::size_t end = kGridLineBytes;
    // Back to the start of the character that the limit falls in.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return {std::string(text.substr(0, end)), true};
}

} // namespace soukan
