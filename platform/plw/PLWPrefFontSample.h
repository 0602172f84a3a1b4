#pragma once

#include <QFont>
#include <QFrame>
#include <QPen>

// A preview of a text style: a sample text in the font, in the pen's colour.
class PLWPrefFontSample : public QFrame
{
    Q_OBJECT

public:
    explicit PLWPrefFontSample(QWidget *parent = nullptr, const QFont &font = QFont(), const QPen &pen = QPen());
    ~PLWPrefFontSample() override;

    void setSample(const QFont &font, const QPen &pen);
    QFont getSampleFont() const { return m_font; }
    QPen getPen() const { return m_pen; }
    QString getText() const { return m_text; }
    void setText(const QString &text);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont m_font;
    QPen m_pen;
    QString m_text;
};
