// The catalogue's objects that no kind of the model holds: reported once
// each on the Reverse page, counted by the run, kept in the model file and
// written as "-- " lines of the create script.

#include "PMModel.h"

#include "PMReverseState.h"
#include "PMSqlComment.h"

#include <QDomDocument>

QString PMModel::NotRead::line() const
{
    return QStringLiteral("%1 %2 is not read: %3").arg(kind, name, why);
}

void PMModel::reportNotRead(pmkinds::Kind where, const QString &kind, const QString &name, const QString &why)
{
    const NotRead note{where, kind, name, why.simplified()};
    emit signalMessageReverse(QStringLiteral("WARNING"), note.line());
    if (reverseState && reverseState->running)
        ++reverseState->notRead;
    for (NotRead &kept : notRead)
        if (kept.kind == kind && kept.name == name) {
            kept = note;
            return;
        }
    notRead.append(note);
}

QString PMModel::getNotReadLines(pmkinds::Kind where) const
{
    QString text;
    for (const NotRead &note : notRead)
        if (note.where == where)
            text += pmsqlcomment::commentLines(note.line());
    return text;
}

void PMModel::doSaveNotRead(QDomDocument *document, QDomElement *root) const
{
    if (notRead.isEmpty())
        return;
    QDomElement list = document->createElement(QStringLiteral("NotRead"));
    for (const NotRead &note : notRead) {
        QDomElement e = document->createElement(QStringLiteral("Object"));
        e.setAttribute(QStringLiteral("Section"), QLatin1String(pmkinds::row(note.where).suffix));
        e.setAttribute(QStringLiteral("Kind"), note.kind);
        e.setAttribute(QStringLiteral("Name"), note.name);
        e.setAttribute(QStringLiteral("Why"), note.why);
        list.appendChild(e);
    }
    root->appendChild(list);
}

void PMModel::doLoadNotRead(const QDomElement &element)
{
    notRead.clear();
    for (QDomElement e = element.firstChildElement(QStringLiteral("Object")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("Object"))) {
        const pmkinds::Row *row = pmkinds::ofSuffix(e.attribute(QStringLiteral("Section")));
        const QString kind = e.attribute(QStringLiteral("Kind"));
        const QString name = e.attribute(QStringLiteral("Name"));
        if (kind.isEmpty() || name.isEmpty())
            continue;
        notRead.append({row ? row->kind : pmkinds::Kind::Table, kind, name, e.attribute(QStringLiteral("Why"))});
    }
}
