/*
 * Declares the modal settings dialog for the two page fonts, link underlining and link colour. Its
 * widgets are public and created in the constructor, and chooseColor is virtual so a subclass can
 * replace the colour dialog.
 */
#pragma once

#include <QColor>
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// "Settings": page fonts, link underline and link colour.
class HelpSettings : public QDialog
{
    Q_OBJECT

public:
    explicit HelpSettings(QWidget *parent = nullptr);

    QString fontName() const;
    void setFontName(const QString &name);
    QString fontFixedName() const;
    void setFontFixedName(const QString &name);
    bool linkUnderline() const;
    void setLinkUnderline(bool on);
    QColor linkColor() const;
    void setLinkColor(const QColor &colour);

    QLabel *fontLabel;
    QComboBox *fontBox;
    QLabel *fontFixedLabel;
    QComboBox *fontFixedBox;
    QLabel *linkColorLabel;
    QPushButton *linkColorButton;
    QCheckBox *underline;
    QPushButton *okButton;
    QPushButton *cancelButton;

public slots:
    void slotLinkColorClicked();

protected:
    // The standard colour dialog; an invalid colour means cancel.
    virtual QColor chooseColor(const QColor &initial);
};
