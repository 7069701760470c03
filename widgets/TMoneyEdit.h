#pragma once

#include <QLineEdit>

namespace zintara {

// One-line entry field for an amount of money. The text is always the value
// formatted with the user's locale: thousands grouped, exactly Decimals
// decimals, right-aligned (with 2 decimals in French: "12 345,60").
//
// The field interprets the keyboard itself: digits are inserted in the
// integer part and overwrite in the decimals, Backspace and Delete remove the
// digit beside the caret (a decimal becomes 0), "," or "." jumps to the
// decimals; after every key the text is reformatted and the caret keeps its
// distance from the right end. Arrows, Home, End, selection and copying work
// as usual. Pasting, cutting, undo and dropping text are refused: the field
// never holds anything but a formatted amount.
class TMoneyEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
    Q_PROPERTY(int Decimals READ Decimals WRITE setDecimals)
    Q_PROPERTY(double TextAsFloat READ TextAsFloat WRITE setTextAsFloat)

public:
    explicit TMoneyEdit(QWidget *parent = nullptr);

    // Longest formatted text, separators included, beyond which no integer
    // digit is accepted; at most 19. A value outside (Decimals + 1, 20) is
    // ignored. The field keeps MaxLength - Decimals - 1 off the lengths that
    // no formatted integer part can have (4, 8, 12, ...) by lowering it by one.
    // Not the line edit's own character limit, which stays unused.
    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int v);

    // Decimals shown and typed: a value outside (0, MaxLength - 1) is ignored.
    // The amount shown keeps its value and is shown with the new decimals.
    int Decimals() const { return m_decimals; }
    void setDecimals(int v);

    // The value of the text: separators removed, the last Decimals digits read
    // as the decimals; 0 when what remains is not a number.
    double TextAsFloat() const;
    void setTextAsFloat(double x);

    // The text that x is shown as.
    QString formatted(double x) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    // Characters to the right of the end of the selection (or of the caret).
    int charsRightOfSelection() const;
    void handleCharacter(QChar c);
    void handleDelete();
    // Stores the edited text, reformats it and puts the caret r characters
    // from the right end (or at the start).
    void finishEdit(const QString &edited, int r);
    double valueOf(const QString &text, int decimals) const;

    int m_maxLength = 16;
    int m_decimals = 0;
};

} // namespace zintara
