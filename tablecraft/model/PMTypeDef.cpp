/*
 * Stores a column's or domain's type definition as plain texts and flags, and turns type texts
 * into their parts. computeWithArgs fills the grammar's syntax for the data type with length,
 * precisions and scale. takeWrittenArgs first splits arguments typed into the type text, such as
 * "NUMERIC(10,2)", into the base and the matching fields, using readWrittenArgs and firstBetween.
 * pmRenameInText rewrites whole-word names for renameInChecks. saveTypeDef and loadTypeDef move
 * the same attributes to and from the owner's element; loading sets the arguments and assigns the
 * type directly, so no recomputation runs in the middle of a load.
 */
#include "PMTypeDef.h"

#include "PMDataType.h"
#include "PMElement.h"
#include "PMModel.h"

namespace {

// The text after the first open up to the next close, or up to a second
// open when that comes first; empty without open.
QString firstBetween(const QString &text, QChar open, QChar close)
{
    const qsizetype start = text.indexOf(open);
    if (start < 0)
        return QString();
    // Without a closing character the piece runs to the end of the text: "VARCHAR(20" gives "20".
    qsizetype end = text.size();
    const qsizetype closing = text.indexOf(close, start + 1);
    const qsizetype reopening = text.indexOf(open, start + 1);
    if (closing >= 0)
        end = closing;
    // A second open before the close ends the piece there: "A(1(2)" gives "1".
    if (reopening >= 0 && reopening < end)
        end = reopening;
    return text.mid(start + 1, end - start - 1);
}

// Only letters and digits join a match to its neighbours; every other sign is a boundary.
bool wordChar(QChar c) { return c.isLetterOrNumber(); }

} // namespace

QString pmRenameInText(const QString &text, const QString &from, const QString &to)
{
    // An empty from would be found at pos every time and pos would never advance, so the text is
    // answered unchanged.
    if (from.isEmpty() || text.isEmpty())
        return text;
    QString out;
    qsizetype pos = 0;
    for (;;) {
        // Example: text "a+col1*COL", from "col", to "c". The match at 2 is followed by "1" and is
        // copied as it is; the match at 7 ends the text after "*" and is replaced, giving
        // "a+col1*c".
        const qsizetype at = text.indexOf(from, pos, Qt::CaseInsensitive);
        if (at < 0)
            break;
        const qsizetype end = at + from.size();
        const bool before = at == 0 || !wordChar(text.at(at - 1));
        const bool after = end >= text.size() || !wordChar(text.at(end));
        if (before && after) {
            out += QStringView(text).mid(pos, at - pos);
            out += to;
        } else {
            out += QStringView(text).mid(pos, end - pos);
        }
        // The search goes on in the original text after the match, so a replacement that itself
        // contains from is never searched again.
        pos = end;
    }
    out += QStringView(text).mid(pos);
    return out;
}

PMTypeDef::PMTypeDef() = default;
PMTypeDef::~PMTypeDef() = default;

// --- accessors ---

void PMTypeDef::setDataType(const QString &type)
{
    dataType = type;
    setDataTypeWithArgs();
}

void PMTypeDef::setLength(const QString &text) { length = text; }
void PMTypeDef::setPrecision1(const QString &text) { precision1 = text; }
void PMTypeDef::setPrecision2(const QString &text) { precision2 = text; }
void PMTypeDef::setScale(const QString &text) { scale = text; }
void PMTypeDef::setVector(const QString &text) { vector = text; }
void PMTypeDef::setMinimum(const QString &text) { minimum = text; }
void PMTypeDef::setMaximum(const QString &text) { maximum = text; }
void PMTypeDef::setDefault(const QString &text) { defaultValue = text; }
void PMTypeDef::setFormat(const QString &text) { format = text; }
void PMTypeDef::setUnit(const QString &text) { unit = text; }
void PMTypeDef::setForceUpperCase(bool on) { forceUpperCase = on; }
void PMTypeDef::setForceLowerCase(bool on) { forceLowerCase = on; }
void PMTypeDef::setRestrictModify(bool on) { restrictModify = on; }
void PMTypeDef::setValues(const QStringList &list) { values = list; }
void PMTypeDef::setServerCheck(const QString &text) { serverCheck = text; }
void PMTypeDef::setClientCheck(const QString &text) { clientCheck = text; }
void PMTypeDef::setServerCheckName(const QString &text) { serverCheckName = text; }
void PMTypeDef::setClientCheckName(const QString &text) { clientCheckName = text; }

QString PMTypeDef::getDataType() { return dataType; }
QString PMTypeDef::getDataTypeWithArgs() { return dataTypeWithArgs; }
QString PMTypeDef::getLength() { return length; }
QString PMTypeDef::getPrecision1() { return precision1; }
QString PMTypeDef::getPrecision2() { return precision2; }
QString PMTypeDef::getScale() { return scale; }
QString PMTypeDef::getVector() { return vector; }
QString PMTypeDef::getMinimum() { return minimum; }
QString PMTypeDef::getMaximum() { return maximum; }
QString PMTypeDef::getDefault() { return defaultValue; }
QString PMTypeDef::getFormat() { return format; }
QString PMTypeDef::getUnit() { return unit; }
bool PMTypeDef::getForceUpperCase() { return forceUpperCase; }
bool PMTypeDef::getForceLowerCase() { return forceLowerCase; }
bool PMTypeDef::getRestrictModify() { return restrictModify; }
QStringList PMTypeDef::getValues() { return values; }
QString PMTypeDef::getServerCheck() { return serverCheck; }
QString PMTypeDef::getClientCheck() { return clientCheck; }
QString PMTypeDef::getServerCheckName() { return serverCheckName; }
QString PMTypeDef::getClientCheckName() { return clientCheckName; }

bool PMTypeDef::sameTypeAndArguments(const PMTypeDef &other) const
{
    // The array size, limits, default and checks are not compared, so two definitions differing
    // only in those count as the same.
    return dataType == other.dataType && length == other.length && precision1 == other.precision1
           && precision2 == other.precision2 && scale == other.scale;
}

void PMTypeDef::renameInChecks(const QString &from, const QString &to)
{
    // An empty check stays untouched and its virtual setter is not called.
    if (!serverCheck.isEmpty())
        setServerCheck(pmRenameInText(serverCheck, from, to));
    if (!clientCheck.isEmpty())
        setClientCheck(pmRenameInText(clientCheck, from, to));
}

// --- the type with arguments ---

void PMTypeDef::computeWithArgs(PMModel *grammar)
{
    // Cleared first, so a type the grammar lacks leaves no text from an earlier type.
    dataTypeWithArgs.clear();
    if (dataType.isEmpty())
        return;
    const PMDataType *type = grammar ? grammar->getDataType(dataType) : nullptr;
    if (type)
        dataTypeWithArgs = pmelement::fillSyntax(type->syntax, {length, precision1, precision2, scale});
}

PMTypeDef::WrittenArgs PMTypeDef::readWrittenArgs(const QString &text)
{
    WrittenArgs out;
    // Array form. Whatever lies between ")" and "[" is dropped: "CHAR(1)x[2]" gives base "CHAR",
    // arguments "1" with toLength set, and array "2".
    if (text.contains(QLatin1Char('['))) {
        out.found = true;
        out.base = text.left(text.indexOf(QLatin1Char('[')));
        if (out.base.contains(QLatin1Char('('))) {
            out.arguments = firstBetween(out.base, QLatin1Char('('), QLatin1Char(')'));
            out.base = out.base.left(out.base.indexOf(QLatin1Char('(')));
            out.toLength = true;
        }
        out.hasArray = true;
        out.array = firstBetween(text, QLatin1Char('['), QLatin1Char(']'));
    } else if (text.contains(QLatin1Char('('))) {
        out.found = true;
        const qsizetype open = text.indexOf(QLatin1Char('('));
        const qsizetype close = text.indexOf(QLatin1Char(')'), open);
        QString after;
        // Without ")" nothing is appended to the base, and firstBetween takes the arguments up to
        // the end.
        if (close >= 0) {
            after = text.mid(close + 1);
            // Only the text up to a second ")" is kept: "A(1)B)C" gives base "AB".
            const qsizetype second = after.indexOf(QLatin1Char(')'));
            if (second >= 0)
                after = after.left(second);
        }
        out.base = text.left(open) + after;
        out.arguments = firstBetween(text, QLatin1Char('('), QLatin1Char(')'));
    }
    return out;
}

bool PMTypeDef::takeWrittenArgs(PMModel *grammar)
{
    // Works on the stored data type itself; a text without "(" or "[" leaves every field as it
    // was.
    const WrittenArgs written = readWrittenArgs(dataType);
    if (!written.found)
        return false;
    // The array size is taken even when the grammar knows the base.
    if (written.hasArray)
        setVector(written.array);
    // Assigned directly, so setDataTypeWithArgs is not triggered here; the known-type path
    // recomputes once at the end.
    dataType = written.base;
    const PMDataType *type = grammar ? grammar->getDataType(written.base) : nullptr;
    // Base unknown to the grammar. "FOO(20)" sets the first precision to "20" and dataTypeWithArgs
    // to "FOO(20)". "FOO(20)[5]" sets the length instead and leaves dataTypeWithArgs empty. The
    // arguments are not split: "FOO(10,2)" puts "10,2" into the first precision.
    if (!type) {
        dataTypeWithArgs.clear();
        if (!written.arguments.isEmpty()) {
            if (written.toLength)
                setLength(written.arguments);
            else
                setPrecision1(written.arguments);
            // A type the grammar lacks keeps its arguments as written.
            if (!written.hasArray)
                dataTypeWithArgs = written.base.trimmed() + QLatin1Char('(') + written.arguments.trimmed() + QLatin1Char(')');
        }
        return true;
    }
    // The numbers go to the placeholders of the type's first group.
    const QString letters = pmelement::firstGroupPlaceholders(type->syntax);
    const QStringList numbers = written.arguments.split(QLatin1Char(','));
    // The i-th number goes to the i-th placeholder letter. With letters "ps" and arguments "10,2",
    // the first precision becomes "10" and the scale "2". Surplus numbers or letters are ignored.
    // An empty argument text is skipped, because splitting it would yield one empty entry that
    // would overwrite the length.
    for (qsizetype i = 0; !written.arguments.isEmpty() && i < numbers.size() && i < letters.size(); ++i) {
        const QString value = numbers.at(i).trimmed();
        switch (letters.at(i).toLatin1()) {
        case 'n': setLength(value); break;
        case 'p': setPrecision1(value); break;
        case 'q': setPrecision2(value); break;
        case 's': setScale(value); break;
        // Placeholder letters other than n, p, q and s take no value.
        default: break;
        }
    }
    // Rebuilt from the fields just set, so the written arguments now come out through the
    // grammar's syntax.
    computeWithArgs(grammar);
    return true;
}

// --- the element part ---

void PMTypeDef::saveTypeDef(QDomDocument *doc, QDomElement &e)
{
    using namespace pmelement;
    writeText(e, "DataType", getDataType());
    writeText(e, "Length", getLength());
    writeText(e, "Precision1", getPrecision1());
    writeText(e, "Precision2", getPrecision2());
    writeText(e, "Scale", getScale());
    writeText(e, "Array", getVector());
    writeText(e, "Minimum", getMinimum());
    writeText(e, "Maximum", getMaximum());
    writeText(e, "Default", getDefault());
    writeText(e, "Format", getFormat());
    writeText(e, "Unit", getUnit());
    writeFlag(e, "ForceUpperCase", getForceUpperCase());
    writeFlag(e, "ForceLowerCase", getForceLowerCase());
    writeFlag(e, "RestrictModify", getRestrictModify());
    writeText(e, "ServerCheckName", getServerCheckName());
    // The check texts go through writeEncoded while their names go through writeText; loadTypeDef
    // reads them back with readEncoded and plain attributes.
    writeEncoded(e, "ServerCheck", getServerCheck());
    writeText(e, "ClientCheckName", getClientCheckName());
    writeEncoded(e, "ClientCheck", getClientCheck());
    writeValueList(doc, e, getValues());
}

void PMTypeDef::loadTypeDef(const QDomElement &e)
{
    using namespace pmelement;
    // An absent or empty attribute calls no setter, so the field keeps the value it had before the
    // load.
    auto apply = [&](const char *name, void (PMTypeDef::*setter)(const QString &)) {
        const QString value = e.attribute(QLatin1String(name));
        if (!value.isEmpty())
            (this->*setter)(value);
    };
    apply("Length", &PMTypeDef::setLength);
    apply("Precision1", &PMTypeDef::setPrecision1);
    apply("Precision2", &PMTypeDef::setPrecision2);
    apply("Scale", &PMTypeDef::setScale);
    apply("Array", &PMTypeDef::setVector);
    const QString type = e.attribute(QStringLiteral("DataType"));
    if (!type.isEmpty())
        dataType = type;
    apply("Minimum", &PMTypeDef::setMinimum);
    apply("Maximum", &PMTypeDef::setMaximum);
    apply("Default", &PMTypeDef::setDefault);
    apply("Format", &PMTypeDef::setFormat);
    apply("Unit", &PMTypeDef::setUnit);
    bool on = false;
    if (readIntFlag(e, "ForceUpperCase", &on))
        setForceUpperCase(on);
    if (readIntFlag(e, "ForceLowerCase", &on))
        setForceLowerCase(on);
    if (readIntFlag(e, "RestrictModify", &on))
        setRestrictModify(on);
    // Unlike the other texts, the check names are assigned even when empty, so loading an element
    // without them clears any earlier name.
    serverCheckName = e.attribute(QStringLiteral("ServerCheckName"));
    readEncoded(e, "ServerCheck", &serverCheck);
    clientCheckName = e.attribute(QStringLiteral("ClientCheckName"));
    readEncoded(e, "ClientCheck", &clientCheck);
}

bool PMTypeDef::doLoadValueList(QDomElement *valueList)
{
    // Always answers true, whatever the element holds.
    pmelement::readValueList(*valueList, &values);
    return true;
}
