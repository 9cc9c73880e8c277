#pragma once
// The last grid an effect drew, kept for a call that would draw it again: a preview's strength steps
// often leave an effect's parameter as it was (the oil brush's width changes every 25 steps), and then
// draw the same pixels of the same picture. The picture is told by a hash of the part the grid reads.

#include "effects/PixelGrid.h"
#include "platform/imaging/Resampler.h"

#include <cstdint>
#include <mutex>
#include <vector>

// What a grid's pixels depend on: the part of the source they read (left, top, width, height), the
// source's size, the grid and one parameter of the effect.
struct GridKey {
    std::uint64_t partHash = 0;
    int sourceWidth = 0;
    int sourceHeight = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int parameter = 0;
    std::vector<int> columns;
    std::vector<int> rows;

    bool operator==(const GridKey&) const = default;
};

// The key of a grid of a source part with a parameter.
GridKey MakeGridKey(const ConstPixelRows& source, const PixelGrid& grid, int left, int top, int width,
                    int height, int parameter);

class KeptGrid {
public:
    // Copies the kept pixels into target when they were drawn for key; false otherwise, and while another
    // thread uses the kept grid.
    bool CopyTo(const GridKey& key, const PixelRows& target);
    // Keeps target's pixels as those drawn for key, unless another thread uses the kept grid.
    void Keep(GridKey key, const PixelRows& target);

private:
    std::mutex m_lock;
    GridKey m_key;
    std::vector<BYTE> m_pixels; // target's rows one after another, top row first
};
