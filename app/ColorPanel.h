#ifndef QZWIDGETS_COLORPANEL_H
#define QZWIDGETS_COLORPANEL_H

#include <QColor>
#include <QMap>
#include <QWidget>

class QGridLayout;

namespace qzwidgets {

class ColorPanelButton;

// A grid of colour cells, row by row in a fixed number of columns. It starts
// with the "no colour" cell (an invalid colour) and the named colours. At
// most one cell per colour; the current colour's cell is marked.
class ColorPanel : public QWidget
{
    Q_OBJECT

public:
    explicit ColorPanel(QWidget *parent = nullptr, const char *name = nullptr);
    ~ColorPanel() override;

    QColor getCurrentColor() const { return m_current; }
    void setActiveColor(const QColor &color);
    int getColumns() const { return m_columns; }
    void setColumns(int columns);
    void clear();

    // The cell of a colour (the invalid colour: the "no colour" cell), or null.
    ColorPanelButton *getCell(const QColor &color) const;
    int getCellCount() const { return int(m_cells.size()); }
    QGridLayout *getGrid() const { return m_grid; }

public slots:
    void insertColor(const QColor &color);
    void insertColor(const QColor &color, const QString &name);
    void colorSelected(const QColor &color);

signals:
    void selected(const QColor &color);
    void reject();
    void sizeChanged();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    static QString cellKey(const QColor &color);
    void newGrid();
    ColorPanelButton *addCell(const QColor &color);
    void placeCell(ColorPanelButton *cell);

    QColor m_current;
    int m_columns = 15;
    QMap<QString, ColorPanelButton *> m_cells;
    QGridLayout *m_grid = nullptr;
    int m_row = 0;
    int m_column = 0;
};

} // namespace qzwidgets

#endif
