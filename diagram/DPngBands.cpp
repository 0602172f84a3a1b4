/*
 * Writes a PNG picture to a device, with the rows arriving band by band through addRows. The first
 * addRows or finish calls start, which writes the signature, the header, the optional resolution
 * and any text chunks, so setDotsPerMeter and addText must come before it. Each row is filtered
 * against the row above, fed through one zlib stream, and the compressed bytes leave in IDAT
 * chunks of at most chunkBytes. finish checks that every row arrived, flushes the stream and ends
 * the file. Any failure stores a message in error and sets failed, and every later call then
 * returns false.
 */
#include "DPngBands.h"

#include <QIODevice>

#include <algorithm>

#include <zlib.h>

namespace {
// Pixel data goes out in chunks of about this many bytes.
constexpr int chunkBytes = 1 << 16;

void put32(QByteArray &to, quint32 v)
{
    // Big-endian, most significant byte first, as every length and number in the file is stored.
    to.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
}
} // namespace

struct DPngBands::Stream {
    z_stream z{};
    bool open = false;
    ~Stream()
    {
        // deflateEnd is called only when deflateInit succeeded, so a writer that never started
        // frees nothing.
        if (open)
            deflateEnd(&z);
    }
};

DPngBands::DPngBands(QIODevice *out, const QSize &size, int level)
    : out(out), size(size), level(qBound(0, level, 9)), stream(std::make_unique<Stream>())
{
}

DPngBands::~DPngBands() = default;

void DPngBands::setDotsPerMeter(int x, int y)
{
    dotsX = x;
    dotsY = y;
}

void DPngBands::addText(const QString &key, const QString &text)
{
    // Keys are cut to 79 Latin-1 bytes; the text is kept as UTF-8 until start chooses how to store
    // it.
    texts.append({key.toLatin1().left(79), text.toUtf8()});
}

bool DPngBands::chunk(const char type[4], const QByteArray &data)
{
    QByteArray bytes;
    bytes.reserve(data.size() + 12);
    put32(bytes, quint32(data.size()));
    bytes.append(type, 4);
    bytes.append(data);
    // The checksum covers the four type bytes and the data but not the length, hence the offset 4;
    // for an empty IEND it covers just the four type bytes.
    uLong crc = crc32(0L, reinterpret_cast<const Bytef *>(bytes.constData() + 4), uInt(data.size() + 4));
    put32(bytes, quint32(crc));
    if (out->write(bytes) != bytes.size()) {
        error = out->errorString();
        failed = true;
        return false;
    }
    return true;
}

bool DPngBands::start()
{
    // Marked before any check, so a failed start is never tried again; failed then stops every
    // later call.
    started = true;
    if (size.isEmpty() || !out || !out->isWritable()) {
        error = QStringLiteral("no picture to write");
        failed = true;
        return false;
    }
    if (out->write("\x89PNG\r\n\x1a\n", 8) != 8) {
        error = out->errorString();
        failed = true;
        return false;
    }
    QByteArray header;
    put32(header, quint32(size.width()));
    put32(header, quint32(size.height()));
    // The five bytes after width and height describe the pixel layout, to match the three bytes
    // per pixel that addRows writes.
    header.append(char(8)).append(char(2)).append(char(0)).append(char(0)).append(char(0));
    if (!chunk("IHDR", header))
        return false;
    if (dotsX > 0 && dotsY > 0) {
        QByteArray physical;
        put32(physical, quint32(dotsX));
        put32(physical, quint32(dotsY));
        physical.append(char(1));
        if (!chunk("pHYs", physical))
            return false;
    }
    for (const auto &[key, text] : std::as_const(texts)) {
        // Latin-1 text as such, any other as UTF-8 in an international chunk.
        const QString decoded = QString::fromUtf8(text);
        const bool latin = std::all_of(decoded.cbegin(), decoded.cend(), [](QChar c) { return c.unicode() < 0x100; });
        QByteArray data = key;
        if (latin) {
            data.append('\0').append(decoded.toLatin1());
            if (!chunk("tEXt", data))
                return false;
        } else {
            // The five zero bytes end the key and leave the iTXt text uncompressed, with empty
            // language and translated-key fields, before the raw UTF-8.
            data.append('\0').append('\0').append('\0').append('\0').append('\0').append(text);
            if (!chunk("iTXt", data))
                return false;
        }
    }
    if (deflateInit(&stream->z, level) != Z_OK) {
        error = QStringLiteral("cannot start the compression");
        failed = true;
        return false;
    }
    stream->open = true;
    const qsizetype bytes = qsizetype(size.width()) * 3;
    // The row above the first row counts as all zeros, so the first row's filtered bytes equal its
    // pixels.
    previous = QByteArray(bytes, '\0');
    // One filter-type byte, then three bytes per pixel: a width of 100 gives 301 bytes.
    row = QByteArray(bytes + 1, '\0');
    packed.reserve(chunkBytes * 2);
    return true;
}

bool DPngBands::deflateOut(bool last)
{
    char buffer[chunkBytes];
    z_stream &z = stream->z;
    int result = Z_OK;
    // The loop runs again while deflate filled the whole buffer, since more output may wait, and
    // when finishing, until the stream reports its end.
    do {
        z.next_out = reinterpret_cast<Bytef *>(buffer);
        z.avail_out = sizeof buffer;
        result = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
        if (result == Z_STREAM_ERROR) {
            error = QStringLiteral("the compression failed");
            failed = true;
            return false;
        }
        packed.append(buffer, qsizetype(sizeof buffer - z.avail_out));
        // Full-size IDAT chunks go out as soon as they fill; the last, shorter one goes out only
        // once the stream has ended.
        while (packed.size() >= chunkBytes || (last && result == Z_STREAM_END && !packed.isEmpty())) {
            const qsizetype n = qMin<qsizetype>(packed.size(), chunkBytes);
            if (!chunk("IDAT", packed.left(n)))
                return false;
            packed.remove(0, n);
        }
    } while (z.avail_out == 0 || (last && result != Z_STREAM_END));
    return true;
}

bool DPngBands::addRows(const QImage &band, int rows)
{
    if (failed || (!started && !start()))
        return false;
    // The band must have the picture's width and hold the rows asked for, and no band may run past
    // the picture's height; only its first rows of rows are read.
    if (band.width() != size.width() || rows < 0 || rows > band.height() || rowsDone + rows > size.height()) {
        error = QStringLiteral("rows outside the picture");
        failed = true;
        return false;
    }
    // Other formats are converted to 32-bit RGB; in ARGB32 the alpha is simply not written.
    const QImage rgb = band.format() == QImage::Format_RGB32 || band.format() == QImage::Format_ARGB32
                           ? band
                           : band.convertToFormat(QImage::Format_RGB32);
    const int width = size.width();
    auto *prior = reinterpret_cast<uchar *>(previous.data());
    auto *filtered = reinterpret_cast<uchar *>(row.data());
    filtered[0] = 2; // each byte less the one above
    for (int y = 0; y < rows; ++y) {
        const auto *pixels = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *to = filtered + 1;
        uchar *above = prior;
        for (int x = 0; x < width; ++x) {
            const QRgb p = pixels[x];
            const uchar r = uchar(qRed(p)), g = uchar(qGreen(p)), b = uchar(qBlue(p));
            // The difference wraps modulo 256: red 10 under red 250 is written as 16.
            to[0] = uchar(r - above[0]);
            to[1] = uchar(g - above[1]);
            to[2] = uchar(b - above[2]);
            // The row above is overwritten in place with the current pixels, so previous always
            // holds the last row sent, even across bands.
            above[0] = r;
            above[1] = g;
            above[2] = b;
            to += 3;
            above += 3;
        }
        stream->z.next_in = filtered;
        stream->z.avail_in = uInt(row.size());
        if (!deflateOut(false))
            return false;
    }
    rowsDone += rows;
    return true;
}

bool DPngBands::finish()
{
    if (failed || (!started && !start()))
        return false;
    // Only a complete picture is closed, so a short count leaves no IEND and reports how many rows
    // came.
    if (rowsDone != size.height()) {
        error = QStringLiteral("%1 of %2 rows written").arg(rowsDone).arg(size.height());
        failed = true;
        return false;
    }
    // With no input left, deflateOut(true) only flushes what zlib still holds before the closing
    // chunk.
    stream->z.next_in = nullptr;
    stream->z.avail_in = 0;
    if (!deflateOut(true))
        return false;
    return chunk("IEND", QByteArray());
}
