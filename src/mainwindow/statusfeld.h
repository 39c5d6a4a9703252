#pragma once
// A panel of the status bar: as wide as its text, and never narrower than a typical text of its
// kind, so that it does not jump at every step of the cross-hair. When the bar is too narrow the
// panels give way (the text is cut at the panel's edge) instead of drawing over each other.

#include <QLabel>

class TStatusfeld : public QLabel {
    Q_OBJECT
public:
    // `muster`: a typical text, which sets the width the panel asks for at least.
    explicit TStatusfeld(const QString& muster, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int Textbreite(const QString& text) const;

    QString muster_;
};
