#ifndef FILEKIT_H
#define FILEKIT_H

// Reading and writing the container files of the workspace and project tests.

#include <QDomDocument>
#include <QFile>
#include <QStringList>
#include <QtTest>

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void write(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// "Class Location" of each "Child" element, in file order.
inline QStringList childLocations(const QByteArray &xml)
{
    QDomDocument doc;
    doc.setContent(xml);
    QStringList out;
    for (QDomElement e = doc.documentElement().firstChildElement("Child"); !e.isNull();
         e = e.nextSiblingElement("Child"))
        out << e.attribute("Class") + " " + e.attribute("Location");
    return out;
}

#endif
