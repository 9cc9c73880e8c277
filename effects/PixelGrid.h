#pragma once
// The pixels of an effect's result that are drawn: the crossings of some of its columns and rows. The
// whole result is the grid of every column and row; a preview asks for the few it shows.

#include <cstddef>
#include <vector>

struct PixelGrid {
    const int* columns = nullptr; // strictly increasing, within the picture
    int columnCount = 0;
    const int* rows = nullptr; // strictly increasing, top row 0
    int rowCount = 0;

    int Column(int i) const { return columns[static_cast<std::size_t>(i)]; }
    int Row(int j) const { return rows[static_cast<std::size_t>(j)]; }
    // Every pixel of a picture of that size, in order.
    bool IsWhole(int width, int height) const { return columnCount == width && rowCount == height; }
};

// The grid of every pixel of a picture, with the lists it points into.
class WholeGrid {
public:
    WholeGrid(int width, int height);
    const PixelGrid& Grid() const { return m_grid; }

private:
    std::vector<int> m_columns;
    std::vector<int> m_rows;
    PixelGrid m_grid;
};
