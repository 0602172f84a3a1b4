// The create and drop texts of the library's object kinds: each object
// reaches its model's writer (the generic one without a model) and takes
// its hand-written text first by the writer's one rule.

#include "PMDomain.h"
#include "PMIndex.h"
#include "PMModel.h"
#include "PMSequence.h"
#include "PMSqlComment.h"
#include "PMSqlWriter.h"
#include "PMStoredCode.h"
#include "PMTableBase.h"
#include "PMView.h"

#include <QRegularExpression>

namespace {

const PMSqlWriter &writerOf(PMModel *model) { return PMSqlWriter::of(model); }

} // namespace

QString PMTableBase::getSQLCreate(bool)
{
    // The writer's text is passed as a lambda, so it is built only if createdText calls it.
    return PMSqlWriter::createdText(this, [this] { return writerOf(getModel()).tableCreate(this); });
}

QString PMTableBase::getSQLDrop(bool)
{
    return PMSqlWriter::droppedText(this, [this] { return writerOf(getModel()).tableDrop(this); });
}

// Indexes take the writer's text directly, without going through createdText or droppedText.
QString PMIndex::getSQLCreate(bool) { return writerOf(getModel()).indexCreate(this); }
QString PMIndex::getSQLDrop(bool) { return writerOf(getModel()).indexDrop(this); }

QString PMDomain::getSQLCreate(bool)
{
    return PMSqlWriter::createdText(this, [this] { return writerOf(getModel()).domainCreate(this); });
}

QString PMDomain::getSQLDrop(bool)
{
    return PMSqlWriter::droppedText(this, [this] { return writerOf(getModel()).domainDrop(this); });
}

// Both the view's create and its drop build their writer input here. The definition is trimmed,
// unlike the untrimmed one that PMStoredCode hands over.
PMSqlWriter::View PMView::getSqlView()
{
    PMSqlWriter::View view;
    view.model = getModel();
    view.source = this;
    view.name = getName();
    view.definition = getDef().trimmed();
    view.comment = getComment();
    return view;
}

QString PMView::getSQLCreate(bool)
{
    return PMSqlWriter::createdText(this, [this] {
        // A definition that ends at FROM (a view read as its columns only)
        // is no statement: the script says so instead.
        static const QRegularExpression open(QStringLiteral("\\bFROM\\s*$"), QRegularExpression::CaseInsensitiveOption);
        // Matches against the untrimmed definition. Because of \s*$, "SELECT a, b FROM " still
        // matches, while "SELECT a FROM t" does not. The \b keeps a word merely ending in FROM
        // from counting.
        if (open.match(getDef()).hasMatch())
            return pmsqlcomment::commentLines(
                tr("View %1 is left out: its definition lists the columns only.").arg(getName()));
        return writerOf(getModel()).viewCreate(getSqlView());
    });
}

QString PMView::getSQLDrop(bool)
{
    return PMSqlWriter::droppedText(this, [this] { return writerOf(getModel()).viewDrop(getSqlView()); });
}

PMSqlWriter::StoredCode PMStoredCode::getSqlCode()
{
    PMSqlWriter::StoredCode code;
    code.model = getModel();
    code.source = this;
    // The kind word reaches the writer upper-cased, and the definition is passed without trimming.
    code.word = getKindWord().toUpper();
    code.name = getName();
    code.definition = getDef();
    code.comment = getComment();
    return code;
}

QString PMStoredCode::getSQLCreate(bool)
{
    return PMSqlWriter::createdText(this, [this] { return writerOf(getModel()).storedCodeCreate(getSqlCode()); });
}

QString PMStoredCode::getSQLDrop(bool)
{
    return PMSqlWriter::droppedText(this, [this] { return writerOf(getModel()).storedCodeDrop(getSqlCode()); });
}

QString PMSequence::getSQLCreate(bool)
{
    return PMSqlWriter::createdText(this, [this] { return writerOf(getModel()).sequenceCreate(this); });
}

QString PMSequence::getSQLDrop(bool)
{
    // A sequence's drop needs only its name, not the object.
    return PMSqlWriter::droppedText(this, [this] { return writerOf(getModel()).sequenceDrop(getName()); });
}
