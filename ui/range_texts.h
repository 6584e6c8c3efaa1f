// What the four range boxes of a view held when a command ran, and the one range fault that
// names a box.
#pragma once

#include "data/axis_range.h"

#include <string>

namespace soukan {

struct RangeTexts
{
    std::string xmax;
    std::string xmin;
    std::string ymax;
    std::string ymin;
};

// A y range value that a single cannot hold, with the text of its box.
struct YRangeTooLarge
{
    RangeBox box = RangeBox::YMax;
    std::string text;
};

} // namespace soukan
