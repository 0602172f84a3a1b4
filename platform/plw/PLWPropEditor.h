#pragma once
// The property editor beside the browser. It shows nothing until the
// editors of the diagram issue fill it; it keeps what it was last given.

#include <QPointer>
#include <QString>
#include <QWidget>

class PLWPropEditor : public QWidget
{
    Q_OBJECT
public:
    explicit PLWPropEditor(QWidget *parent = nullptr) : QWidget(parent) {}

    QString getPropertiesText() const { return m_text; }
    QObject *getPropertiesObject() const { return m_object; }

    // Forgets what was shown.
    void doClear(bool) { m_text.clear(); m_object = nullptr; }

public slots:
    void slotSetProperties(QString text, QObject *object) { m_text = text; m_object = object; }

private:
    QString m_text;
    QPointer<QObject> m_object;
};
