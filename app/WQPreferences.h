#ifndef WQPREFERENCES_H
#define WQPREFERENCES_H

#include "PLWPropWidget.h"

#include <QList>
#include <QString>

class PLWPSQLEditorComments;
class PLWPSQLEditorDefaultLogin;
class PLWPSQLEditorGeneral;
class PLWPSQLEditorSQL;
class PLWPrefFill;
class PLWPrefFont;
class PLWPrefHighlight;
class PLWPrefLine;
class PLWPrefTitle;
class PLWPropDialog;
class QListWidget;
class QListWidgetItem;
class QStackedWidget;
class QTabWidget;

// The application preferences: a column of icons (General, Project,
// Logical, Physical, Conceptual, Editor) switching a stack of preference
// pages, each bound to a settings prefix under "/Plinthwork/". On the first
// start (no diagram defaults stored yet) it writes the default pens and
// brushes of diagrams, physical and logical objects.
class WQPreferences : public PLWPropWidget
{
    Q_OBJECT

public:
    explicit WQPreferences(QWidget *parent = nullptr);
    ~WQPreferences() override;

    // The preferences dialog of the window's preferences command: a new page
    // set inside a modal PLWPropDialog with Apply and Defaults buttons. The
    // caller runs it (exec) and deletes it, which deletes the page set.
    static PLWPropDialog *createDialog(QWidget *parent);

    // Writes the ten default pen and brush pairs.
    static void writeDefaultPensAndBrushes();

    QListWidget *getIconList() const { return m_icons; }
    QStackedWidget *getPageStack() const { return m_stack; }
    // Every preference page, in the order slotApply applies them.
    QList<PLWPropWidget *> getPages() const;

public slots:
    void slotApply() override;
    // Writes the default pens and brushes and shows them, with the general
    // page and the conceptual font page reset; the SQL editor, comment,
    // highlight, title and project pages stay as they are.
    void slotLoadDefault() override;
    void changePage(QListWidgetItem *current, QListWidgetItem *previous);

private:
    struct LineFill
    {
        PLWPrefLine *line = nullptr;
        PLWPrefFill *fill = nullptr;
    };

    void addPage(QWidget *page, const QString &icon, const QString &text);
    QTabWidget *newTabs();
    LineFill addLineFillTab(QTabWidget *tabs, const QString &label, const QString &prefix);
    QList<PLWPropWidget *> reloadedPages() const;

    QListWidget *m_icons = nullptr;
    QStackedWidget *m_stack = nullptr;

    PLWPSQLEditorGeneral *m_general = nullptr;
    PLWPSQLEditorDefaultLogin *m_login = nullptr;
    LineFill m_entity, m_associativeLink, m_inheritanceLink, m_inheritance, m_relationship;
    LineFill m_table, m_view, m_inherit, m_reference;
    PLWPrefTitle *m_title = nullptr;
    PLWPrefFont *m_font = nullptr;
    LineFill m_diagram;
    PLWPSQLEditorSQL *m_editor = nullptr;
    PLWPrefHighlight *m_highlight = nullptr;
    PLWPSQLEditorComments *m_comments = nullptr;
};

#endif
