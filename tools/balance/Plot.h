// Plot: a line chart as a PNG, one panel per difficulty side by side, the levels along the bottom
// and a line per profile; a missing value (NaN) breaks its line.
#pragma once

#include <string>
#include <vector>

namespace balance {

struct Series {
    std::string name;
    std::vector<double> values;   // by level, from level 1
};

struct Panel {
    std::string title;
    std::vector<Series> lines;
};

// Writes the chart; false when the file cannot be written.
bool drawChart(const std::string& path, const std::string& title, const std::string& unit, double top,
               const std::vector<Panel>& panels);

} // namespace balance
