#pragma once
// Baseline JPEG files at an eighth of their size: the first step of a thumbnail. Each 8 x 8 block becomes
// the pixels that libjpeg makes of it at that scale, with a thumbnail's settings (the plain upsampling
// and the colour conversion included), byte for byte; the coefficients that no pixel needs are only
// passed over, several at a look-up.

#include "platform/imaging/ImagingFile.h"

struct jpeg_decompress_struct;

// For a file whose header libjpeg has read, up to the start of the first scan's data. Takes 8-bit
// sequential Huffman-coded files of one scan: grey, or YCbCr sampled 4:4:4, 4:2:2 or 4:2:0. make is
// called once the whole picture is decoded. Returns false for any other file, and for data that is
// damaged or cut short: libjpeg then decodes it, warnings and all.
bool DecodeJpegEighth(const jpeg_decompress_struct& info, DibBlockMaker make, void* context);
