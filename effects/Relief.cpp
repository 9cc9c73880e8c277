#include "effects/Relief.h"

#include "effects/EffectStrength.h"
#include "platform/base/Parallel.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <numbers>
#include <vector>

namespace {

// Output rows filtered together by one thread: their padded source rows stay in the cache.
constexpr int kBandRows = 32;

// The fewest samples worth a thread of their own: a thread costs its start and its scratch rows.
constexpr std::int64_t kSamplesPerThread = 1 << 18;

// The share of the filtered picture at the lowest strength: the photo shows through.
constexpr double kLeastFilterShare = 0.25;

// The neighbourhood's half width for a wanted radius: cut so that the neighbourhood fits the picture,
// as small pictures have always been drawn, but never below one pixel.
int HalfWidth(double wantedRadius, const ConstPixelRows& source) {
    const double radius = std::min(wantedRadius, (ShorterSide(source.width, source.height) - 1) / 2.0);
    return static_cast<int>(std::ceil(std::max(radius, 0.5)));
}

// The number of samples in the rows of a band and its halo.
std::size_t BandSamples(int samples, int halo) {
    return static_cast<std::size_t>(samples) * (kBandRows + 2 * halo);
}

// A band of source rows as floats, halo rows above and below and halo pixels left and right of each,
// with the edge pixels repeated outwards. Prepare readies it for a picture on the memory it has.
class PaddedBand {
public:
    void Prepare(const ConstPixelRows& source, int halo) {
        m_source = source;
        m_halo = halo;
        m_stride = 3 * (source.width + 2 * halo);
        m_samples.resize(BandSamples(m_stride, halo));
    }

    // Loads the rows around first .. first + count - 1 of the source.
    void Load(int first, int count) {
        const int samples = 3 * m_source.width;
        for (int r = 0; r < count + 2 * m_halo; ++r) {
            const int y = std::clamp(first - m_halo + r, 0, m_source.height - 1);
            const BYTE* in = m_source.row0 + m_source.step * y;
            float* out = m_samples.data() + static_cast<std::size_t>(m_stride) * r + 3 * m_halo;
            for (int i = 0; i < samples; ++i)
                out[i] = in[i];
            for (int x = 1; x <= m_halo; ++x)
                for (int c = 0; c < 3; ++c) {
                    out[c - 3 * x] = in[c];
                    out[samples - 3 + c + 3 * x] = in[samples - 3 + c];
                }
        }
    }
    // The samples of band row r (-halo .. count + halo - 1) from the picture's first column on.
    const float* Row(int r) const {
        return m_samples.data() + static_cast<std::size_t>(m_stride) * (r + m_halo) + 3 * m_halo;
    }
    int Stride() const { return m_stride; }

private:
    ConstPixelRows m_source{};
    int m_halo = 0;
    int m_stride = 0;
    std::vector<float> m_samples;
};

// What one thread works with: its band and its Scratch, which has Prepare(samples a row, halo).
template <typename Scratch>
struct BandWorker {
    PaddedBand band;
    Scratch scratch;
};

// The threads that share the bands of a picture.
std::int64_t BandThreads(const ConstPixelRows& source) {
    const std::int64_t bands = (source.height + kBandRows - 1) / kBandRows;
    const std::int64_t samples = 3 * std::int64_t{source.width} * source.height;
    return std::min<std::int64_t>(
        {ParallelThreadCount(), bands, (samples + kSamplesPerThread - 1) / kSamplesPerThread});
}

// Calls filter(band, first, count, scratch) for bands of target rows, in parallel, each thread with a
// worker of its own, prepared for this picture; finish(scratch) receives each worker's scratch after
// its last band. workers grows to the number of threads.
template <typename Scratch, typename Filter, typename Finish>
void ForEachBand(const ConstPixelRows& source, int halo, std::vector<BandWorker<Scratch>>& workers,
                 Filter filter, Finish finish) {
    const std::int64_t bands = (source.height + kBandRows - 1) / kBandRows;
    const std::int64_t threads = BandThreads(source);
    if (static_cast<std::int64_t>(workers.size()) < threads)
        workers.resize(static_cast<std::size_t>(threads));
    std::atomic<std::int64_t> nextBand{0};
    ParallelFor(threads, 1, [&](std::int64_t begin, std::int64_t end) {
        for (std::int64_t index = begin; index < end; ++index) {
            BandWorker<Scratch>& worker = workers[static_cast<std::size_t>(index)];
            worker.band.Prepare(source, halo);
            worker.scratch.Prepare(3 * source.width, halo);
            for (std::int64_t b = nextBand++; b < bands; b = nextBand++) {
                const int first = static_cast<int>(b) * kBandRows;
                const int count = std::min(kBandRows, source.height - first);
                worker.band.Load(first, count);
                filter(worker.band, first, count, worker.scratch);
            }
            finish(worker.scratch);
        }
    });
}

// The weight of the filtered picture in 256ths: a quarter at the lowest strength, all at full strength.
int FilterWeight(int strength) {
    return static_cast<int>(
        std::lround((kLeastFilterShare + (1 - kLeastFilterShare) * StrengthFraction(strength)) * 256));
}

// result = under + (filtered - under) * weight / 256; the shift rounds towards minus infinity on
// both sides of the mix alike.
BYTE MixFiltered(int under, int filtered, int weight) {
    return static_cast<BYTE>(under + (((filtered - under) * weight) >> 8));
}

// The relief's weights, in rows and columns from -half to half: a Gaussian that is positive below and
// right of the centre and negative elsewhere, zero on the rising diagonal except the centre, which
// keeps the pixel itself; the sum of all weights scales the result.
struct EmbossKernel {
    int half;
    double gauss;               // the Gaussian's factor 8 / (2 pi sigma^2)
    std::vector<float> falloff; // exp(-d^2 / (2 sigma^2)) for d = 0 .. half
    std::vector<float>
        diagonal; // what the diagonal's weights need beyond the separable parts, d = -half .. half
    double scale; // one over the sum of all weights
};

EmbossKernel MakeEmbossKernel(int half, double sigma) {
    EmbossKernel kernel{half, 8 / (2 * std::numbers::pi * sigma * sigma), {}, {}, 1.0};
    for (int d = 0; d <= half; ++d)
        kernel.falloff.push_back(static_cast<float>(std::exp(-double(d) * d / (2 * sigma * sigma))));
    double sum = 0;
    for (int v = -half; v <= half; ++v)
        for (int u = -half; u <= half; ++u) {
            const double sign = u < 0 || v < 0 ? -1.0 : 1.0;
            const double weight =
                sign * kernel.gauss * std::exp(-(double(u) * u + double(v) * v) / (2 * sigma * sigma));
            sum += u != -v ? weight : v == 0 ? 1.0 : 0.0;
        }
    if (std::abs(sum) > 1e-12)
        kernel.scale = 1 / sum;
    // The separable parts give the diagonal g(d)^2 times the factor, positive at the centre only.
    for (int d = -half; d <= half; ++d) {
        const double separable = kernel.gauss * kernel.falloff[std::abs(d)] * kernel.falloff[std::abs(d)];
        kernel.diagonal.push_back(static_cast<float>(d == 0 ? 1.0 - separable : separable));
    }
    return kernel;
}

// A thread's rows filtered along the rows and one row of sums.
struct EmbossToneScratch {
    void Prepare(int samples, int halo) {
        quarter.resize(BandSamples(samples, halo));
        whole.resize(BandSamples(samples, halo));
        sum.resize(static_cast<std::size_t>(samples));
    }
    std::vector<float> quarter, whole, sum;
};

// The same with the thread's count of each channel's tones.
struct EmbossScratch : EmbossToneScratch {
    void Prepare(int samples, int halo) {
        EmbossToneScratch::Prepare(samples, halo);
        histogram.assign(3 * 65536, 0);
    }
    std::vector<std::uint32_t> histogram;
};

// The relief of one band as 16-bit tones (255 is 65535), its rows one after another from tones on; where
// wanted is given, only the rows it marks (wanted[y] for band row y) are worked out, the others left as
// they are. The weights split into 2 * positive quarter - whole Gaussian, both separable, plus the diagonal.
void EmbossBand(const EmbossKernel& kernel, const PaddedBand& band, int count, int width,
                EmbossToneScratch& scratch, std::uint16_t* tones, const char* wanted = nullptr) {
    const int half = kernel.half, samples = 3 * width;
    const std::size_t rows = static_cast<std::size_t>(count + 2 * half);
    std::vector<float>& quarter = scratch.quarter;
    std::vector<float>& whole = scratch.whole;
    // Each loop runs along a whole row, so that it works on many samples at once.
    for (std::size_t r = 0; r < rows; ++r) {
        const float* in = band.Row(static_cast<int>(r) - half);
        float* q = quarter.data() + r * samples;
        float* w = whole.data() + r * samples;
        for (int i = 0; i < samples; ++i)
            q[i] = w[i] = kernel.falloff[0] * in[i];
        for (int d = 1; d <= half; ++d) {
            const float f = kernel.falloff[d];
            for (int i = 0; i < samples; ++i) {
                q[i] += f * in[i + 3 * d];
                w[i] += f * (in[i + 3 * d] + in[i - 3 * d]);
            }
        }
    }
    const float gauss = static_cast<float>(kernel.gauss), scale = static_cast<float>(kernel.scale * 257);
    float* sum = scratch.sum.data();
    for (int y = 0; y < count; ++y, tones += samples) {
        if (wanted && !wanted[y])
            continue;
        std::fill_n(sum, samples, 0.0f);
        for (int d = -half; d <= half; ++d) {
            const float* q = quarter.data() + static_cast<std::size_t>(y + half + d) * samples;
            const float* w = whole.data() + static_cast<std::size_t>(y + half + d) * samples;
            const float* diagonal = band.Row(y - d) + 3 * d;
            const float down = d >= 0 ? 2 * gauss * kernel.falloff[d] : 0.0f;
            const float around = gauss * kernel.falloff[std::abs(d)], along = kernel.diagonal[d + half];
            for (int i = 0; i < samples; ++i)
                sum[i] += down * q[i] - around * w[i] + along * diagonal[i];
        }
        for (int i = 0; i < samples; ++i)
            tones[i] = static_cast<std::uint16_t>(std::clamp(sum[i] * scale, 0.0f, 65535.0f) + 0.5f);
    }
}

// bytes: for each channel, the byte that a 16-bit tone becomes once the tones are spread so that each step
// holds as many pixels as the tones below it. A tone that the counts do not hold (the counts of a sample
// of the picture) takes the byte of the nearest tone below it that they hold.
void EqualizeBytes(const std::vector<std::uint32_t>& histogram, std::vector<BYTE>& bytes) {
    bytes.assign(3 * 65536, 0);
    for (int c = 0; c < 3; ++c) {
        const std::uint32_t* counts = histogram.data() + c * 65536;
        const double low = counts[0];
        double high = 0;
        for (int i = 0; i < 65536; ++i)
            high += counts[i];
        double below = 0;
        BYTE byte = 0;
        for (int i = 0; i < 65536; ++i) {
            if (counts[i] != 0) {
                below += counts[i];
                // A channel of one tone stays as it is.
                const auto tone =
                    high == low ? i : static_cast<std::uint32_t>(65535 * (below - low) / (high - low));
                byte = static_cast<BYTE>((tone * 255 + 32767) / 65535);
            }
            bytes[c * 65536 + i] = byte;
        }
    }
}

// The relief's memory. The preview computes the relief of the same picture anew at every strength step,
// and fresh memory costs a page fault for every 4 KB, so a workspace of preview size is kept for the
// next call.
struct EmbossWorkspace {
    std::vector<BandWorker<EmbossScratch>> workers;
    std::vector<std::uint16_t> tones;
    std::vector<std::uint32_t> histogram;
    std::vector<BYTE> equalized;
};

// The largest relief whose memory is kept.
constexpr std::size_t kKeptWorkspaceBytes = std::size_t{16} << 20;

// The memory the relief of the picture takes: its tones, the tables, and each thread's padded band, two
// filtered bands and row of sums, and its counts.
std::size_t EmbossBytes(const ConstPixelRows& source, int halo) {
    const std::size_t samples = 3 * static_cast<std::size_t>(source.width);
    const std::size_t tables = 3 * 65536 * (2 * sizeof(std::uint32_t) + sizeof(BYTE));
    const std::size_t worker = (BandSamples(3 * (source.width + 2 * halo), halo) +
                                2 * BandSamples(static_cast<int>(samples), halo) + samples) *
                                   sizeof(float) +
                               3 * 65536 * sizeof(std::uint32_t);
    return samples * static_cast<std::size_t>(source.height) * sizeof(std::uint16_t) + tables +
           static_cast<std::size_t>(BandThreads(source)) * worker;
}

std::mutex g_keptWorkspaceLock;
EmbossWorkspace g_keptWorkspace;

// A thread's rows summed along the rows.
struct EdgeScratch {
    void Prepare(int samples, int halo) { across.resize(BandSamples(samples, halo)); }
    std::vector<float> across;
};

// The relief on the given workspace.
void Emboss(const ConstPixelRows& source, const PixelRows& target, const EmbossKernel& kernel, int strength,
            EmbossWorkspace& work) {
    const std::size_t samples = 3 * static_cast<std::size_t>(source.width);
    // The relief is computed once and kept, two bytes a sample, while its tones are counted; then the
    // tones are spread. Every tone is written before it is read.
    work.tones.resize(samples * static_cast<std::size_t>(source.height));
    work.histogram.assign(3 * 65536, 0);
    std::uint16_t* tones = work.tones.data();
    std::vector<std::uint32_t>& histogram = work.histogram;
    std::mutex histogramLock;
    ForEachBand<EmbossScratch>(
        source, kernel.half, work.workers,
        [&](const PaddedBand& band, int first, int count, EmbossScratch& scratch) {
            std::uint16_t* bandTones = tones + samples * static_cast<std::size_t>(first);
            EmbossBand(kernel, band, count, source.width, scratch, bandTones);
            std::uint32_t* counts = scratch.histogram.data();
            for (std::size_t i = 0, end = samples * static_cast<std::size_t>(count); i < end; i += 3) {
                ++counts[bandTones[i]];
                ++counts[65536 + bandTones[i + 1]];
                ++counts[2 * 65536 + bandTones[i + 2]];
            }
        },
        [&](const EmbossScratch& scratch) {
            const std::lock_guard lock(histogramLock);
            for (std::size_t i = 0; i < histogram.size(); ++i)
                histogram[i] += scratch.histogram[i];
        });
    EqualizeBytes(histogram, work.equalized);
    const BYTE* bytes = work.equalized.data();
    const int weight = FilterWeight(strength);
    const std::int64_t rowsPerThread = std::max<std::int64_t>(1, kSamplesPerThread / std::int64_t(samples));
    ParallelFor(source.height, rowsPerThread, [&](std::int64_t begin, std::int64_t end) {
        for (std::int64_t y = begin; y < end; ++y) {
            const std::uint16_t* rowTones = tones + samples * static_cast<std::size_t>(y);
            const BYTE* in = source.row0 + source.step * y;
            BYTE* out = target.row0 + target.step * y;
            for (std::size_t i = 0; i < samples; i += 3) {
                out[i] = MixFiltered(in[i], bytes[rowTones[i]], weight);
                out[i + 1] = MixFiltered(in[i + 1], bytes[65536 + rowTones[i + 1]], weight);
                out[i + 2] = MixFiltered(in[i + 2], bytes[2 * 65536 + rowTones[i + 2]], weight);
            }
        }
    });
}

// The pixels the relief's tones are counted on for a grid of a few pixels: about kToneSampleSide columns
// and rows spread evenly over the picture. The counts estimate the whole picture's, and a preview that
// shows part of the picture spreads the tones as the whole picture does.
constexpr int kToneSampleSide = 128;

std::vector<int> EvenSample(int extent) {
    const int count = std::min(extent, kToneSampleSide);
    std::vector<int> sample(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k)
        sample[k] = static_cast<int>((2 * std::int64_t{k} + 1) * extent / (2 * count));
    return sample;
}

// The widest neighbourhood's half width: three times the largest spread, two and a half pixels.
constexpr int kMostReliefHalf = 8;

// The weights of each row d (-half .. half) of the neighbourhood, worked out as EmbossBand works them out.
struct EmbossRowWeights {
    explicit EmbossRowWeights(const EmbossKernel& kernel) {
        const float gauss = static_cast<float>(kernel.gauss);
        for (int d = -kernel.half; d <= kernel.half; ++d) {
            const std::size_t k = static_cast<std::size_t>(d + kernel.half);
            down[k] = d >= 0 ? 2 * gauss * kernel.falloff[d] : 0.0f;
            around[k] = gauss * kernel.falloff[std::abs(d)];
            along[k] = kernel.diagonal[k];
        }
    }
    std::array<float, 2 * kMostReliefHalf + 1> down{}, around{}, along{};
};

// The relief's tones of the three channels of the pixel at (x, y), each channel summed in the order
// EmbossBand sums it, so that a pixel has the tone it has in the whole picture. The half width is fixed
// at compile time, so that the loops unroll.
template <int Half>
void EmbossTonesAt(const EmbossKernel& kernel, const EmbossRowWeights& weights, const ConstPixelRows& source,
                   int x, int y, std::uint16_t* tones) {
    // The rows and column offsets of the neighbourhood, the edge pixels repeated beyond the picture.
    const BYTE* rows[2 * Half + 1];
    std::ptrdiff_t columns[2 * Half + 1];
    for (int d = -Half; d <= Half; ++d) {
        rows[d + Half] = source.row0 + source.step * std::clamp(y + d, 0, source.height - 1);
        columns[d + Half] = std::ptrdiff_t{3} * std::clamp(x + d, 0, source.width - 1);
    }
    float sum[3] = {0, 0, 0};
    for (int d = -Half; d <= Half; ++d) {
        const BYTE* row = rows[d + Half];
        float q[3], w[3];
        for (int c = 0; c < 3; ++c)
            w[c] = q[c] = kernel.falloff[0] * row[columns[Half] + c];
        for (int e = 1; e <= Half; ++e) {
            const float f = kernel.falloff[e];
            for (int c = 0; c < 3; ++c) {
                const float right = row[columns[Half + e] + c], left = row[columns[Half - e] + c];
                q[c] += f * right;
                w[c] += f * (right + left);
            }
        }
        const BYTE* diagonal = rows[Half - d] + columns[Half + d];
        const std::size_t k = static_cast<std::size_t>(d + Half);
        for (int c = 0; c < 3; ++c)
            sum[c] += weights.down[k] * q[c] - weights.around[k] * w[c] + weights.along[k] * diagonal[c];
    }
    const float scale = static_cast<float>(kernel.scale * 257);
    for (int c = 0; c < 3; ++c)
        tones[c] = static_cast<std::uint16_t>(std::clamp(sum[c] * scale, 0.0f, 65535.0f) + 0.5f);
}

using EmbossTonesFunction = void (*)(const EmbossKernel&, const EmbossRowWeights&, const ConstPixelRows&, int,
                                     int, std::uint16_t*);

// The tone function for the kernel's half width, 1 to kMostReliefHalf.
EmbossTonesFunction EmbossTonesOf(const EmbossKernel& kernel) {
    constexpr EmbossTonesFunction kByHalf[] = {&EmbossTonesAt<1>, &EmbossTonesAt<2>, &EmbossTonesAt<3>,
                                               &EmbossTonesAt<4>, &EmbossTonesAt<5>, &EmbossTonesAt<6>,
                                               &EmbossTonesAt<7>, &EmbossTonesAt<8>};
    return kByHalf[std::clamp(kernel.half, 1, kMostReliefHalf) - 1];
}

// The memory of a grid's relief. A preview draws a grid at every strength step, and fresh memory costs a
// page fault for every 4 KB, so it is kept for the next call as the whole picture's is.
struct EmbossGridWorkspace {
    std::vector<BandWorker<EmbossToneScratch>> workers;
    std::vector<std::uint16_t> partTones, gridTones, sampleTones;
    std::vector<char> wantedRows; // the part's rows that hold grid rows
    std::vector<std::uint32_t> histogram;
    std::vector<BYTE> bytes;
};

std::mutex g_keptGridWorkspaceLock;
EmbossGridWorkspace g_keptGridWorkspace;

// A part of the source with its neighbourhood: the part's pixels have the tones there that the whole
// picture gives them, for the part's edge is no edge of the picture where the source goes on.
struct PartPlace {
    int left, top, width, height;
};

// Worked out along rows and columns as the whole picture's, a part's tones cost many times less a pixel
// than a pixel's tones worked out on its own: where the grid's pixels lie close together (a zoomed
// preview), the part around them is worked out whole, up to this many times the grid's pixels.
constexpr std::int64_t kDensePartShare = 8;

// The part around the grid's pixels with their neighbourhoods.
PartPlace PartAround(const ConstPixelRows& source, const PixelGrid& grid, int half) {
    const int left = std::max(0, grid.Column(0) - half);
    const int right = std::min(source.width, grid.Column(grid.columnCount - 1) + half + 1);
    const int top = std::max(0, grid.Row(0) - half);
    const int bottom = std::min(source.height, grid.Row(grid.rowCount - 1) + half + 1);
    return {left, top, right - left, bottom - top};
}

// The grid's tones from those of the part around it, worked out whole.
void GridTonesFromPart(const ConstPixelRows& source, const PixelGrid& grid, const EmbossKernel& kernel,
                       const PartPlace& part, EmbossGridWorkspace& work) {
    const ConstPixelRows rows{source.row0 + source.step * part.top + std::ptrdiff_t{3} * part.left,
                              source.step, part.width, part.height};
    const std::size_t samples = 3 * static_cast<std::size_t>(part.width);
    work.partTones.resize(samples * static_cast<std::size_t>(part.height));
    std::uint16_t* partTones = work.partTones.data();
    // Only the grid's rows are summed across the rows.
    work.wantedRows.assign(static_cast<std::size_t>(part.height), 0);
    for (int j = 0; j < grid.rowCount; ++j)
        work.wantedRows[static_cast<std::size_t>(grid.Row(j) - part.top)] = 1;
    ForEachBand<EmbossToneScratch>(
        rows, kernel.half, work.workers,
        [&](const PaddedBand& band, int first, int count, EmbossToneScratch& scratch) {
            EmbossBand(kernel, band, count, part.width, scratch,
                       partTones + samples * static_cast<std::size_t>(first), work.wantedRows.data() + first);
        },
        [](const EmbossToneScratch&) {});
    std::uint16_t* tones = work.gridTones.data();
    for (int j = 0; j < grid.rowCount; ++j)
        for (int i = 0; i < grid.columnCount; ++i, tones += 3)
            std::copy_n(partTones + samples * static_cast<std::size_t>(grid.Row(j) - part.top) +
                            3 * static_cast<std::size_t>(grid.Column(i) - part.left),
                        3, tones);
}

// The tones of the grid's pixels, each worked out on its own, into tones (three a pixel, row after row).
void TonesOfPixels(const ConstPixelRows& source, const std::vector<int>& columns,
                   const std::vector<int>& rows, const EmbossKernel& kernel, std::uint16_t* tones) {
    const EmbossRowWeights weights(kernel);
    const EmbossTonesFunction tonesAt = EmbossTonesOf(kernel);
    const std::size_t width = columns.size();
    // A pixel reads its whole neighbourhood in each channel.
    const std::int64_t side = 2 * kernel.half + 1;
    const std::int64_t grain =
        std::max<std::int64_t>(1, kSamplesPerThread / (3 * side * side * std::int64_t(width)));
    ParallelFor(static_cast<std::int64_t>(rows.size()), grain, [&](std::int64_t begin, std::int64_t end) {
        for (std::int64_t j = begin; j < end; ++j)
            for (std::size_t i = 0; i < width; ++i)
                tonesAt(kernel, weights, source, columns[i], rows[static_cast<std::size_t>(j)],
                        tones + 3 * (static_cast<std::size_t>(j) * width + i));
    });
}

// The relief of a grid's pixels, their tones spread as those of an even sample of the picture.
void EmbossOnGrid(const ConstPixelRows& source, const PixelGrid& grid, const PixelRows& target,
                  const EmbossKernel& kernel, int strength, EmbossGridWorkspace& work) {
    const std::size_t pixels = static_cast<std::size_t>(grid.columnCount) * grid.rowCount;
    work.gridTones.resize(3 * pixels);
    const PartPlace part = PartAround(source, grid, kernel.half);
    if (std::int64_t{part.width} * part.height <= kDensePartShare * std::int64_t(pixels)) {
        GridTonesFromPart(source, grid, kernel, part, work);
    } else {
        TonesOfPixels(source, std::vector<int>(grid.columns, grid.columns + grid.columnCount),
                      std::vector<int>(grid.rows, grid.rows + grid.rowCount), kernel, work.gridTones.data());
    }
    const std::vector<int> sampleColumns = EvenSample(source.width), sampleRows = EvenSample(source.height);
    work.sampleTones.resize(3 * sampleColumns.size() * sampleRows.size());
    TonesOfPixels(source, sampleColumns, sampleRows, kernel, work.sampleTones.data());
    work.histogram.assign(3 * 65536, 0);
    for (std::size_t i = 0; i < work.sampleTones.size(); i += 3) {
        ++work.histogram[work.sampleTones[i]];
        ++work.histogram[65536 + work.sampleTones[i + 1]];
        ++work.histogram[2 * 65536 + work.sampleTones[i + 2]];
    }
    EqualizeBytes(work.histogram, work.bytes);
    const BYTE* bytes = work.bytes.data();
    const int weight = FilterWeight(strength);
    const std::int64_t rowGrain =
        std::max<std::int64_t>(1, kSamplesPerThread / (27 * std::int64_t(target.width)));
    ParallelFor(target.height, rowGrain, [&](std::int64_t begin, std::int64_t end) {
        for (std::int64_t j = begin; j < end; ++j) {
            const int y = grid.Row(static_cast<int>(j));
            const std::uint16_t* tones =
                work.gridTones.data() + 3 * static_cast<std::size_t>(j) * grid.columnCount;
            BYTE* out = target.row0 + target.step * j;
            for (int i = 0; i < target.width; ++i, out += 3, tones += 3) {
                const BYTE* in = source.row0 + source.step * y + std::ptrdiff_t{3} * grid.Column(i);
                for (int c = 0; c < 3; ++c)
                    out[c] = MixFiltered(in[c], bytes[c * 65536 + tones[c]], weight);
            }
        }
    });
}

// The edges of a grid's pixels, each from its own neighbourhood.
void FindEdgesOnGrid(const ConstPixelRows& source, const PixelGrid& grid, const PixelRows& target, int half,
                     int weight) {
    const int area = (2 * half + 1) * (2 * half + 1);
    const std::int64_t rowGrain =
        std::max<std::int64_t>(1, kSamplesPerThread / (3 * area * std::int64_t(target.width)));
    ParallelFor(target.height, rowGrain, [&](std::int64_t begin, std::int64_t end) {
        for (std::int64_t j = begin; j < end; ++j) {
            const int y = grid.Row(static_cast<int>(j));
            BYTE* out = target.row0 + target.step * j;
            for (int i = 0; i < target.width; ++i, out += 3) {
                const int x = grid.Column(i);
                int box[3] = {0, 0, 0};
                for (int v = -half; v <= half; ++v) {
                    const BYTE* row = source.row0 + source.step * std::clamp(y + v, 0, source.height - 1);
                    for (int u = -half; u <= half; ++u) {
                        const BYTE* pixel = row + std::ptrdiff_t{3} * std::clamp(x + u, 0, source.width - 1);
                        box[0] += pixel[0], box[1] += pixel[1], box[2] += pixel[2];
                    }
                }
                const BYTE* in = source.row0 + source.step * y + std::ptrdiff_t{3} * x;
                for (int c = 0; c < 3; ++c)
                    out[c] = MixFiltered(in[c], std::clamp(area * in[c] - box[c], 0, 255), weight);
            }
        }
    });
}

} // namespace

// The depth is the Gaussian's spread: from half a pixel to two and a half. A picture whose relief needs
// more memory than is kept, or a call while another one uses the kept workspace, works on memory of its
// own.
bool EmbossRows(const ConstPixelRows& source, const PixelGrid& grid, const PixelRows& target, int strength) {
    const double sigma = 0.5 + 2.0 * StrengthFraction(strength);
    const EmbossKernel kernel = MakeEmbossKernel(HalfWidth(std::ceil(3 * sigma), source), sigma);
    if (!grid.IsWhole(source.width, source.height)) {
        std::unique_lock kept(g_keptGridWorkspaceLock, std::try_to_lock);
        if (kept.owns_lock()) {
            EmbossOnGrid(source, grid, target, kernel, strength, g_keptGridWorkspace);
        } else {
            EmbossGridWorkspace own;
            EmbossOnGrid(source, grid, target, kernel, strength, own);
        }
        return true;
    }
    std::unique_lock kept(g_keptWorkspaceLock, std::defer_lock);
    if (EmbossBytes(source, kernel.half) <= kKeptWorkspaceBytes && kept.try_lock()) {
        Emboss(source, target, kernel, strength, g_keptWorkspace);
    } else {
        EmbossWorkspace own;
        Emboss(source, target, kernel, strength, own);
    }
    return true;
}

// Each pixel counts its neighbourhood's size times itself less the neighbourhood's sum (itself
// included), cut to 0 .. 255: flat areas go black. The sums are whole numbers, exact in floats.
bool FindEdgesRows(const ConstPixelRows& source, const PixelGrid& grid, const PixelRows& target,
                   int strength) {
    const int half = HalfWidth(0.5 + 2.5 * StrengthFraction(strength), source);
    const int weight = FilterWeight(strength), samples = 3 * source.width;
    if (!grid.IsWhole(source.width, source.height)) {
        FindEdgesOnGrid(source, grid, target, half, weight);
        return true;
    }
    const float area = static_cast<float>((2 * half + 1) * (2 * half + 1));
    std::vector<BandWorker<EdgeScratch>> workers;
    ForEachBand<EdgeScratch>(
        source, half, workers,
        [&](const PaddedBand& band, int first, int count, EdgeScratch& scratch) {
            std::vector<float>& across = scratch.across;
            const std::size_t rows = static_cast<std::size_t>(count + 2 * half);
            for (std::size_t r = 0; r < rows; ++r) {
                const float* in = band.Row(static_cast<int>(r) - half);
                float* sum = across.data() + r * samples;
                for (int i = 0; i < samples; ++i) {
                    float s = 0;
                    for (int d = -half; d <= half; ++d)
                        s += in[i + 3 * d];
                    sum[i] = s;
                }
            }
            for (int y = 0; y < count; ++y) {
                const float* centre = band.Row(y);
                const BYTE* in = source.row0 + source.step * (first + y);
                BYTE* out = target.row0 + target.step * (first + y);
                for (int i = 0; i < samples; ++i) {
                    float box = 0;
                    for (int d = 0; d <= 2 * half; ++d)
                        box += across[(y + d) * samples + i];
                    const int edge = static_cast<int>(std::clamp(area * centre[i] - box, 0.0f, 255.0f));
                    out[i] = MixFiltered(in[i], edge, weight);
                }
            }
        },
        [](const EdgeScratch&) {});
    return true;
}
