#pragma once
// A PNG file written in bands of rows, so that a large picture never
// stands whole in memory: 8-bit RGB without interlace, every row filtered
// against the one above, the pixel data deflated at a chosen level as the
// rows come. The resolution and short texts go before the pixels.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

class DDiagram;
class DDiagramEditorCanvas;
class QIODevice;

namespace dpng {
// The canvas's page grid as doCreateImage paints it (diagram's shapes on
// white, scaled below the picture limit), written to a PNG file in bands
// of bandRows rows (by default as many as a few megabytes hold) so that it
// never stands whole in memory; the file is replaced only once written
// whole. False with the reason, or with none when nothing could be painted
// (the user was told).
bool writeCanvas(DDiagramEditorCanvas *canvas, DDiagram *diagram, const QString &file, int dotsPerMeter,
                 QString *why, int bandRows = 0);
} // namespace dpng

class DPngBands
{
public:
    // A picture of size written to out (opened for writing); level 0-9.
    DPngBands(QIODevice *out, const QSize &size, int level);
    ~DPngBands();
    DPngBands(const DPngBands &) = delete;
    DPngBands &operator=(const DPngBands &) = delete;

    // Before the first rows.
    void setDotsPerMeter(int x, int y);
    void addText(const QString &key, const QString &text);

    // The first rows of band (as wide as the picture), below those given
    // before; false when the device refused them or there are too many.
    bool addRows(const QImage &band, int rows);
    // Ends the file; false unless every row came and was written.
    bool finish();
    QString errorString() const { return error; }

private:
    bool start();
    bool chunk(const char type[4], const QByteArray &data);
    bool deflateOut(bool last);

    QIODevice *out;
    QSize size;
    int level;
    int dotsX = 0, dotsY = 0;
    QList<QPair<QByteArray, QByteArray>> texts;
    bool started = false;
    bool failed = false;
    int rowsDone = 0;
    QByteArray previous; // the last row's bytes, unfiltered
    QByteArray row;      // one filtered row: the filter byte and the bytes
    QByteArray packed;   // deflated bytes not yet in a chunk
    struct Stream;
    std::unique_ptr<Stream> stream;
    QString error;
};
