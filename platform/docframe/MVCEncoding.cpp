// The text encoder behind the size attributes: UTF-8, zlib, lower-case hex.

#include "MVCModel.h"

#include "DFLog.h"

#include <QByteArray>

#include <new>

#include <zlib.h>

namespace {
// The innermost live budget of this thread; each budget keeps the one it replaced in outer, so
// nested budgets form a stack.
thread_local MVCModel::DecodeBudget *currentBudget = nullptr;
// One cap for all threads, read only when a budget is constructed.
quint64 budgetCap = MVCModel::DecodeBudget::defaultCap;
} // namespace

// Constructing a budget pushes it; left starts at the cap of that moment, so a later setCap leaves
// existing budgets unchanged.
MVCModel::DecodeBudget::DecodeBudget() : left(budgetCap), outer(currentBudget) { currentBudget = this; }

// Destruction restores the outer budget, so budgets must end in the reverse order of their
// creation, as scoped objects do.
MVCModel::DecodeBudget::~DecodeBudget() { currentBudget = outer; }

quint64 MVCModel::DecodeBudget::cap() { return budgetCap; }

void MVCModel::DecodeBudget::setCap(quint64 bytes) { budgetCap = bytes; }

QString MVCModel::getEncoded(const QString &text, unsigned long *size)
{
    // size counts UTF-8 bytes, not characters: "é" gives a size of 2.
    return getEncodedBytes(text.toUtf8(), size);
}

QString MVCModel::getDecoded(const QString &encoded, unsigned long size)
{
    const QByteArray utf8 = getDecodedBytes(encoded, size);
    return utf8.isNull() ? QString() : QString::fromUtf8(utf8);
}

QString MVCModel::getEncodedBytes(const QByteArray &utf8, unsigned long *size)
{
    if (size)
        *size = static_cast<unsigned long>(utf8.size());
    // compressBound is the worst case, so compress2 cannot run out of room; on return length holds
    // the bytes actually written.
    uLongf length = compressBound(static_cast<uLong>(utf8.size()));
    QByteArray packed(static_cast<qsizetype>(length), Qt::Uninitialized);
    const int rc = compress2(reinterpret_cast<Bytef *>(packed.data()), &length,
                             reinterpret_cast<const Bytef *>(utf8.constData()), static_cast<uLong>(utf8.size()),
                             Z_BEST_COMPRESSION);
    if (rc != Z_OK) {
        docframe::logError(QStringLiteral("getEncoded: compression failed (%1)").arg(rc));
        // Zeroing size on failure keeps the text and its size an empty pair.
        if (size)
            *size = 0;
        return QString();
    }
    packed.truncate(static_cast<qsizetype>(length));
    return QString::fromLatin1(packed.toHex());
}

QByteArray MVCModel::getDecodedBytes(const QString &encoded, unsigned long size)
{
    // A size of 0 means empty text and decodes to a null array, and so to a null QString, whatever
    // the text holds.
    if (size == 0)
        return QByteArray();
    if (size > maxDecodedSize) {
        docframe::logWarning(QStringLiteral("getDecoded: size %1 beyond the limit of %2 bytes").arg(size).arg(maxDecodedSize));
        return QByteArray();
    }
    // Two hex digits per byte, so the length must be even; the packed bytes are held to the same
    // limit as the output.
    if (encoded.isEmpty() || encoded.size() % 2 != 0 || static_cast<unsigned long>(encoded.size() / 2) > maxDecodedSize) {
        docframe::logWarning(QStringLiteral("getDecoded: malformed text of length %1").arg(encoded.size()));
        return QByteArray();
    }
    // Every character must be a hex digit, since QByteArray::fromHex skips invalid characters
    // instead of failing.
    for (const QChar c : encoded) {
        const char16_t u = c.unicode();
        const bool hex = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
        if (!hex) {
            docframe::logWarning(QStringLiteral("getDecoded: malformed text (not hexadecimal)"));
            return QByteArray();
        }
    }
    // Each decode charges its declared size. Once over, the budget stays over and every later
    // decode in its scope fails, logging only the first time. With a cap of 100, sizes 60 then 50
    // fail on the second, and a third of 10 fails as well.
    if (DecodeBudget *budget = currentBudget) {
        if (budget->over || size > budget->left) {
            if (!budget->over)
                docframe::logWarning(QStringLiteral("getDecoded: the file's texts decode to more than %1 bytes").arg(budgetCap));
            budget->over = true;
            return QByteArray();
        }
        budget->left -= size;
    }
    QByteArray packed;
    QByteArray utf8;
    // Large declared sizes can exhaust memory here; marking the budget over stops the remaining
    // texts of the file from decoding.
    try {
        packed = QByteArray::fromHex(encoded.toLatin1());
        utf8 = QByteArray(static_cast<qsizetype>(size), Qt::Uninitialized);
    } catch (const std::bad_alloc &) {
        docframe::logWarning(QStringLiteral("getDecoded: no memory for %1 bytes").arg(size));
        if (currentBudget)
            currentBudget->over = true;
        return QByteArray();
    }
    uLongf length = static_cast<uLongf>(size);
    const int rc = uncompress(reinterpret_cast<Bytef *>(utf8.data()), &length,
                              reinterpret_cast<const Bytef *>(packed.constData()), static_cast<uLong>(packed.size()));
    // Z_BUF_ERROR: the output filled before the stream ended (the size is too small) or the input
    // ended early.
    if (rc == Z_BUF_ERROR) {
        docframe::logWarning(QStringLiteral("getDecoded: text longer than its size %1 (or truncated)").arg(size));
        return QByteArray();
    }
    if (rc != Z_OK) {
        docframe::logWarning(QStringLiteral("getDecoded: malformed compressed text (%1)").arg(rc));
        return QByteArray();
    }
    // Fewer bytes than declared also fail: the size must match exactly.
    if (length != size) {
        docframe::logWarning(QStringLiteral("getDecoded: text of %1 bytes, size says %2").arg(length).arg(size));
        return QByteArray();
    }
    return utf8;
}
