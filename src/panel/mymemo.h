#pragma once
// The output list of the algebra console: one line per entry in a fixed-pitch font. Selected
// lines can be dragged (left button inside the selection, or the middle button) onto the
// graph; the dragged text is the selected lines joined by line feeds.

#include <QListWidget>

class QMimeData;

class TMyMemo : public QListWidget {
    Q_OBJECT
public:
    explicit TMyMemo(QWidget* parent = nullptr);

    // The selected lines in their order, joined by "\n".
    QString AusgewaehlterText() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
    QStringList mimeTypes() const override;
};
