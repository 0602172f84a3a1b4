#pragma once

#include "PLWPropWidget.h"

#include <QStringList>

class QComboBox;
class QTextEdit;

// Preference page of the title block's template, kept below the key prefix
// as Title/Template; the macros are replaced when a title is made.
class PLWPrefTitle : public PLWPropWidget
{
    Q_OBJECT

public:
    PLWPrefTitle(const QString &prefix, QWidget *parent = nullptr);
    ~PLWPrefTitle() override;

    QString getTemplate() const;
    void setTemplate(const QString &text);
    QComboBox *getMacroBox() const { return m_macros; }

    // The macros a template may hold, in the order of the list.
    static QStringList macros();
    static QString defaultTemplate();

public slots:
    void slotApply() override;
    // Shows the built-in template (written on apply).
    void slotLoadDefault() override;
    // Inserts the chosen macro at the cursor.
    void slotInsertMacros() override;

private:
    QString m_prefix;
    QTextEdit *m_template = nullptr;
    QComboBox *m_macros = nullptr;
};
