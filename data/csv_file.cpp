// CSV as RFC 4180 has it, which is what spreadsheets write and read.
#include "data/csv_file.h"

namespace soukan {
namespace {

std::string cell(const std::string &text)
{
    // A TAB or space inside the text needs no quotes; only one at either end does.
    const bool quoted = text.find_first_of(",\"\r\n") != std::string::npos ||
                        (!text.empty() && (text.front() == ' ' || text.back() == ' ' ||
                                           text.front() == '\t' || text.back() == '\t'));
    if (!quoted)
        return text;
    std::string escaped = "\"";
    for (const char c : text) {
        // The text 5" comes out as "5""" with its outer quotes.
        if (c == '"')
            escaped += '"';
        escaped += c;
    }
    return escaped + "\"";
}

} // namespace

std::string dataSetAsCsv(const std::vector<std::string> &dataSet)
{
    std::string csv = "\xEF\xBB\xBF"
                      "χ,ｙ\r\n";
    // Boxes alternate x and y, so 1, 2, 3 give the rows "1,2" and "3,". An empty data set leaves
    // the heading alone.
    for (std::size_t i = 0; i < dataSet.size(); i += 2) {
        csv += cell(dataSet[i]) + ",";
        if (i + 1 < dataSet.size())
            csv += cell(dataSet[i + 1]);
        csv += "\r\n";
    }
    return csv;
}

} // namespace soukan
