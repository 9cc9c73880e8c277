#pragma once
// A paint device that keeps what is painted on it, to be played onto another painter as often as needed:
// the copies of a sheet in a PDF file. Pictures are kept as they were given, not copied, so each play
// hands the writer the same picture and the file stores it once.
//
// User-interface thread only.

#include <QPaintDevice>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class SheetRecordingEngine;

class CSheetRecording final : public QPaintDevice {
public:
    // model is the device the recording will be played on: the recording answers its measures (size,
    // resolution), so that what is painted comes out as painted on the model. Not owned.
    explicit CSheetRecording(const QPaintDevice* model);
    ~CSheetRecording() override;
    CSheetRecording(const CSheetRecording&) = delete;
    CSheetRecording& operator=(const CSheetRecording&) = delete;

    QPaintEngine* paintEngine() const override;
    // Plays every step in order onto the painter, within its present transform; the painter's state is
    // as before afterwards.
    void Play(QPainter& painter) const;
    void Clear();

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    friend class SheetRecordingEngine;
    const QPaintDevice* m_model;
    std::unique_ptr<SheetRecordingEngine> m_engine;
    std::vector<std::function<void(QPainter&)>> m_steps;
};
