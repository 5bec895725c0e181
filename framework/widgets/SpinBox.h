#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>

class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class IconButton;

// The kit's numeric input: a text field, an optional suffix and two step buttons. The value is a
// 64-bit integer scaled by a power of ten, so that decimal values step and compare exactly. It
// also changes with the arrow and page keys, the wheel while focused, and by dragging with the
// middle button ("scrubbing"), which goes on without limit because the cursor is put back
// before it reaches the screen's edge.
class SpinBox : public QWidget
{
    Q_OBJECT
public:
    // Moves the mouse cursor to a global position; replaceable so that scrubbing can be observed.
    using CursorWarp = std::function<void(const QPoint& global)>;

    explicit SpinBox(QWidget* parent = nullptr);
    ~SpinBox() override;

    void setValue(double value);
    // The number the field shows (0 when it is not one), not necessarily the committed value.
    double value() const;
    void setRange(double minimum, double maximum);
    void setDecimals(int decimals);
    void setSuffix(const QString& text);
    void setButtonsVisible(bool on);
    void setReadOnly(bool on);

    QLineEdit* lineEdit() const { return field; }
    QString committedValueText() const { return committedText; }

    // An empty function restores QCursor::setPos.
    static void setCursorWarp(CursorWarp warp);

Q_SIGNALS:
    void valueChanged(double newValue);
    void valueScrolled(double newValue);
    void editingFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qint64 scaled(double x) const;
    QString format(qint64 a) const;
    double fieldNumber() const;
    void setScaledValue(qint64 a);
    void setScaledRange(qint64 min, qint64 max);
    void stepBy(qint64 steps);
    void showText(const QString& text);
    void onTextEdited(const QString& text);
    bool filterFieldEvent(QEvent* event);

    QHBoxLayout* boxLayout = nullptr;
    QLineEdit* field = nullptr;
    QLabel* suffixLabel = nullptr;
    QFrame* stepButtons = nullptr;
    QString committedText;
    qint64 step = 100000;
    qint64 minimum;
    qint64 maximum;
    int wheelRemainder = 0;
    int decimals = 5;
    double scale = 100000.0;
    QPoint scrubPressPos;
    qint64 scrubStart = 0;
    bool scrubbing = false;
    float scrubSensitivity = 0.1f;
};
