// The printer a window prints with: the data entry window's, which it gives both views, or a
// view's own.
#pragma once

#include "ui/form1.h"
#include "ui/view_window.h"

#include <QWidget>

namespace soukan::test {

inline Printer &printerOf(QWidget &window)
{
    if (auto *entry = dynamic_cast<Form1 *>(&window))
        return entry->printer();
    return dynamic_cast<ViewWindow &>(window).printer();
}

} // namespace soukan::test
