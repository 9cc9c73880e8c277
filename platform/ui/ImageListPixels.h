#pragma once
// The pixels of an image list's pictures, in chunks: a small first one, then blocks on huge pages. A list of
// a thousand thumbnails then takes a few large blocks instead of a fresh heap block for each picture, whose
// first touches cost a page fault every 4 KB.

#include <QImage>
#include <cstddef>

class CImageListPixels {
public:
    CImageListPixels() = default;
    // Pictures made here keep their chunk until they go.
    ~CImageListPixels();
    CImageListPixels(const CImageListPixels&) = delete;
    CImageListPixels& operator=(const CImageListPixels&) = delete;

    // A new picture of size and format, its pixels unset; a null image for an empty size.
    QImage NewPicture(QSize size, QImage::Format format);

    struct Chunk;

private:
    Chunk* m_chunk = nullptr;
};
