#pragma once
// CPreviewPicture: what the effects dialog's preview draws. The settings are rendered on a working
// original reduced to the picture pixels that the preview's nearest-neighbour drawing would take from the
// full result, so that a step of the settings costs about as much as the preview has pixels, zoomed or
// not. The effect is drawn from the full original at those pixels, and where the sharpening counts, the
// reduced original holds their neighbourhoods: the preview shows the full result's pixels (the relief's
// tones spread as an even sample of the picture has them). Effects that no library draws that way (an
// older library, several effects from a file) work on the sample, on the whole picture at the shown scale
// where they need all of it.

#include "editing/PreviewView.h"
#include "image/AdjustImage.h"

#include <memory>
#include <vector>

class CPictureInfo;

// The source pixels that nearest-neighbour drawing takes when it stretches source pixels onto target
// pixels: its walk where it shrinks, every pixel where it does not.
std::vector<int> DrawnPixels(int source, int target);
// A new 24-bit picture (the caller's) of the given columns and rows (top row 0) of a 24-bit picture; null
// for another depth.
CPictureInfo* SamplePicture(const CPictureInfo& original, const std::vector<int>& columns,
                            const std::vector<int>& rows);

class CPreviewPicture {
public:
    CPreviewPicture() : m_render(false) {}

    // The size of the full result in preview quality (crop, whole quarter turns) of settings' original;
    // empty without a valid one.
    static CSize FullSize(const CAdjustImage& settings);

    // The settings changed: the next Render renders them anew.
    void Invalidate() { m_stale = true; }
    // Renders settings for view, whose picture size is FullSize, unless the last render holds them
    // already for what view shows. False when there is no rendered picture.
    bool Render(const CAdjustImage& settings, const CPreviewView& view);
    // The rendered picture, or null.
    const CPictureInfo* GetPicture() const { return m_picked ? m_picked.get() : m_render.GetAdjustedDib(); }
    // Whether the last rebuild worked on a reduced original.
    bool IsReduced() const { return m_reduced; }
    // The part of the rendered picture that goes to the view's target.
    CRect SourceRect(const CPreviewView& view) const;

private:
    struct PictureRelease {
        void operator()(CPictureInfo* picture) const;
    };

    bool Rebuild(const CAdjustImage& settings, std::vector<int> columns, std::vector<int> rows);
    CPictureInfo* DrawEffectOnGrid(const CAdjustImage& settings, CPictureInfo& original) const;
    void PlaceOnSample(const CAdjustImage& settings, const CPictureInfo& original);

    CAdjustImage m_render;
    // The original columns and rows (top row 0) whose result the preview shows, empty when it is the full
    // original's.
    std::vector<int> m_columns;
    std::vector<int> m_rows;
    // The reduced original: the original's pixels at the sampled columns and rows, which are the wanted
    // ones and, where a neighbourhood of them counts, their neighbours.
    std::unique_ptr<CPictureInfo, PictureRelease> m_sample;
    std::vector<int> m_sampledColumns;
    std::vector<int> m_sampledRows;
    // The wanted pixels of the result rendered on the neighbourhoods.
    std::unique_ptr<CPictureInfo, PictureRelease> m_picked;
    // The part of the reduced original's result that the view shows.
    CRect m_shown;
    const CPictureInfo* m_sampledFrom = nullptr;
    bool m_reduced = false;
    bool m_stale = true;
};
