// Finding a window's table and a control's row by designed name.
#include "views/window_tables.h"
#include "views/window_table.h"

namespace soukan {

const WindowTable *windowTable(std::string_view name)
{
    for (const WindowTable *table : {&form1Table(), &form2Table(), &form3Table(), &form4Table()}) {
        if (table->name == name)
            return table;
    }
    return nullptr;
}

const ControlRow *controlRow(const WindowTable &table, std::string_view name)
{
    for (const ControlRow &row : table.controls) {
        if (row.name == name)
            return &row;
    }
    return nullptr;
}

} // namespace soukan
