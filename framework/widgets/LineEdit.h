#pragma once

#include <QColor>
#include <QLineEdit>

class ClearButton;

// The kit's single-line text field: an optional clear button inside its right end while there is
// text, a themeable placeholder colour and an error look the style sheet selects on.
class LineEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(int clearButtonOverlap READ clearButtonOverlap WRITE setClearButtonOverlap)
    Q_PROPERTY(QColor placeholderColor READ placeholderColor WRITE setPlaceholderColor)
public:
    enum Option { HasClearButton = 1 };
    Q_DECLARE_FLAGS(Options, Option)

    explicit LineEdit(QWidget* parent = nullptr);
    LineEdit(Options options, QWidget* parent = nullptr);
    ~LineEdit() override;

    // What the clear button does: the field clears its text; editors of other values clear those.
    virtual void clearValue();
    void setHasError(bool error);
    bool hasError() const;

    int clearButtonOverlap() const { return overlap; }
    void setClearButtonOverlap(int value) { overlap = value; }
    QColor placeholderColor() const { return placeholder; }
    void setPlaceholderColor(const QColor& color) { placeholder = color; }
    ClearButton* clearButtonWidget() const { return clearButton; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutClearButton();

    int overlap = 6;
    QColor placeholder;
    Options options;
    ClearButton* clearButton = nullptr;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(LineEdit::Options)
