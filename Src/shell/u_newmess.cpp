/*
 * Shows a frameless, always-on-top message window with a picture, a text, up to four buttons and
 * an optional field for a typed word, and turns the button pressed into a number from 1 to 4.
 * ShowMessageBox creates one window per call. Prepare stores the picture, texts, captions, the
 * focus and Escape buttons and the expected word. exec shows the window, and showEvent lays it out
 * and focuses the chosen button. Each button ends the dialog with its own modal result, which
 * MapResult translates back. The window is sized from its text and buttons, centred on the primary
 * screen, and moved by dragging its title bar.
 */
#include "u_newmess.h"

#include "HouseLook_U.h"
#include "TorvanButton.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QWindow>

#include <memory>

namespace {

// Pixel sizes of the drawn title bar, the button bar and the side and bottom borders.
constexpr int TitleBarHeight = 24;
constexpr int ButtonBarHeight = 34;
constexpr int FrameWidth = 2;
// The picture area's width when there is no picture, and each button's starting size before
// ArrangeButtons widens it.
constexpr int DesignPictureAreaWidth = 307;
constexpr int DesignButtonWidth = 72;
constexpr int DesignButtonHeight = 25;


// Kinds whose picture is drawn centred in the whole picture area.
bool fillsArea(int kind) { return kind == 1 || kind == 2 || kind == 3 || kind == 8; }

} // namespace

// The window titles come from the application's display name.
QString ApplicationTitle() { return QGuiApplication::applicationDisplayName(); }

TfrmKomunikat::TfrmKomunikat(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmKomunikat"));
    // Without a system frame, panTop serves as the title bar; the event filter on it lets the user
    // drag the window.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFont(HouseLook::Font(QStringLiteral("MS Sans Serif"), 11));
    resize(470, 430);

    panTop = HouseLook::Panel(this, "panTop", HouseLook::Frame);
    panTop->installEventFilter(this);
    labTytulOkna = new QLabel(panTop);
    labTytulOkna->setObjectName(QStringLiteral("labTytulOkna"));
    labTytulOkna->setFont(HouseLook::Font(QStringLiteral("Tahoma"), 13, true));
    labTytulOkna->setStyleSheet(QStringLiteral("color:#E9F2F9"));
    labTytulOkna->move(11, 4);
    // Mouse presses pass through the title text to panTop, so dragging works over the text as
    // well.
    labTytulOkna->setAttribute(Qt::WA_TransparentForMouseEvents);
    btnClose = new TTorvanButton(QString(), panTop);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setCloseGlyph(true);
    btnClose->setFocusPolicy(Qt::NoFocus);
    btnClose->setAutoDefault(false);
    btnClose->setToolTip(QStringLiteral("Zamknij"));
    // Closing rejects with result 0, which MapResult handles in its default branch.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    panLeft = HouseLook::Panel(this, "panLeft", HouseLook::Frame);
    panRight = HouseLook::Panel(this, "panRight", HouseLook::Frame);
    panBottom = HouseLook::Panel(this, "panBottom", HouseLook::Frame);
    panCenter = HouseLook::Panel(this, "panCenter", HouseLook::Body);
    panCenter->setFont(HouseLook::Font(QStringLiteral("Arial"), 13));

    pnlButton = HouseLook::Panel(panCenter, "pnlButton", HouseLook::ButtonBar);
    // Buttons 1 to 4 end the dialog with 1, 3, 4 and 5; MapResult maps these back to 1 to 4.
    static const int modalResults[4] = {1, 3, 4, 5};
    for (int i = 0; i < 4; ++i) {
        auto* b = new TTorvanButton(QString(), pnlButton);
        b->setObjectName(QStringLiteral("btn%1").arg(i + 1));
        b->setFont(HouseLook::Font(QStringLiteral("Tahoma"), 11, true));
        b->setGeometry(0, 6, DesignButtonWidth, DesignButtonHeight);
        b->setFocusPolicy(Qt::ClickFocus); // focusable, but outside the Tab order
        b->setAutoDefault(true);
        const int result = modalResults[i];
        connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
        m_btn[i] = b;
    }
    // Button 1 is the default, but every button is auto-default, so a focused button takes Enter
    // instead.
    m_btn[0]->setDefault(true);

    pnlRysunek = HouseLook::Panel(panCenter, "pnlRysunek", HouseLook::PictureArea);
    // Ten pictures, numbered 0 to 9, all created hidden; Prepare shows at most one of them.
    for (int i = 0; i < 10; ++i) {
        auto* l = new QLabel(pnlRysunek);
        l->setObjectName(QStringLiteral("rys%1").arg(i));
        l->setPixmap(MessagePicture(i));
        l->resize(l->pixmap().size());
        l->hide();
        m_rys[i] = l;
    }
    pnlTekst = HouseLook::Panel(panCenter, "pnlTekst", HouseLook::PictureArea);
    Label1 = new QLabel(pnlTekst);
    Label1->setObjectName(QStringLiteral("Label1"));
    // Plain text keeps markup from being interpreted. With wrapping off, the longest line sets the
    // label's width and so the window's width.
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(false);
    Label1->setFont(HouseLook::Font(QStringLiteral("Tahoma"), 13));
    Label1->setStyleSheet(QStringLiteral("color:#132852"));
    edHaslo = new QLineEdit(pnlTekst);
    edHaslo->setObjectName(QStringLiteral("edHaslo"));
    edHaslo->resize(100, 21);
    // Only letters, Latin and Polish: digits, blanks and punctuation are
    // swallowed as they are typed or pasted.
    edHaslo->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-ząćęłńóśźżĄĆĘŁŃÓŚŹŻ]*")), edHaslo));
    edHaslo->hide();
}

void TfrmKomunikat::Prepare(TMessagePicture picture, const QString& title, const QString& text,
                            const std::array<QString, 4>& captions, int focusButton, int escapeButton,
                            bool fixedFont, const QString& expectedText)
{
    // Any number outside 0 to 9, negative ones included, means no picture.
    m_picture = picture <= 9 ? picture : -1;
    if (m_picture >= 0) {
        // The picture area is the picture's width plus 20; a 64-pixel picture gives 84.
        m_pictureAreaWidth = m_rys[m_picture]->pixmap().width() + 20;
        m_rys[m_picture]->show();
        m_rys[m_picture]->move(0, 0);
    } else {
        // Without a picture the text still starts at x = 307.
        m_pictureAreaWidth = DesignPictureAreaWidth;
    }
    if (fixedFont) {
        QFont f = Label1->font();
        f.setFamily(QStringLiteral("Lucida Console"));
        f.setStyleHint(QFont::Monospace);
        f.setFamilies({QStringLiteral("Lucida Console"), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Monospace")});
        Label1->setFont(f);
    }
    labTytulOkna->setText(title);
    labTytulOkna->adjustSize();
    // Texts come with Windows line breaks; the label wants plain ones.
    QString shown = text;
    // Pairs are replaced before lone "\r", so "a\r\nb" becomes "a\nb" and not "a\n\nb".
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1String("\n\r"), QLatin1String("\n"));
    shown.replace(u'\r', u'\n');
    Label1->setText(shown);
    for (int i = 0; i < 4; ++i)
        m_btn[i]->setText(captions[i]);
    // Values outside 1 to 4 become 0: no button takes focus, and Escape falls back to button 2.
    m_focusButton = (focusButton >= 1 && focusButton <= 4) ? focusButton : 0;
    m_escapeButton = (escapeButton >= 1 && escapeButton <= 4) ? escapeButton : 0;
    m_expected = expectedText;
    // The word field shows only when an expected word is given.
    edHaslo->setVisible(!expectedText.isEmpty());
}

// Button 2 always counts as cancelling, and so does the chosen Escape button.
bool TfrmKomunikat::carriesCancel(int number) const { return number == 2 || number == m_escapeButton; }

int TfrmKomunikat::MapResult(int modalResult) const
{
    switch (modalResult) {
    case 1:
        // The typed word must match exactly, case included: with "TAK" expected, typing "tak"
        // gives 4.
        if (!m_expected.isEmpty())
            return edHaslo->text() == m_expected ? 1 : 4;
        return 1;
    case 3:
        return 2;
    case 4:
        return 3;
    case 5:
        return 4;
    default:
        // Any other result, such as a reject, returns the highest-numbered cancelling button. With
        // Escape button 3 that is 3; with Escape button 1 or none it is 2.
        for (int n = 4; n >= 1; --n)
            if (carriesCancel(n))
                return n;
        return 2;
    }
}

void TfrmKomunikat::HideEmptyButtons()
{
    // Button 1 always shows, even with an empty caption; the others show only when they have one.
    m_btn[0]->setVisible(true);
    for (int i = 1; i < 4; ++i)
        m_btn[i]->setVisible(!m_btn[i]->text().isEmpty());
}

void TfrmKomunikat::ArrangeButtons(int& clientWidth)
{
    const QFontMetrics fm(font());
    for (TTorvanButton* b : m_btn) {
        // A button narrower than its text plus 15 is widened to text plus 35. Text 60 pixels wide
        // against a width of 72 gives 95; text 50 pixels wide keeps 72.
        const int textWidth = fm.horizontalAdvance(b->text());
        if (b->width() < textWidth + 15)
            b->resize(textWidth + 35, b->height());
    }
    int x = 4;
    QList<TTorvanButton*> row;
    // Buttons are placed from 4 down to 1, left to right, 4 pixels apart, so button 1 ends up
    // rightmost.
    for (int i = 3; i >= 0; --i) {
        // isVisibleTo follows what HideEmptyButtons set even before the window itself is visible.
        if (!m_btn[i]->isVisibleTo(this))
            continue;
        m_btn[i]->move(x, 6);
        x = m_btn[i]->x() + m_btn[i]->width() + 4;
        row << m_btn[i];
    }
    const int rowWidth = x;
    // A row wider than the window widens the window. Otherwise the row is shifted by half the
    // spare width: a client width of 400 and a row of 200 give a shift of 100.
    if (clientWidth < rowWidth) {
        clientWidth = rowWidth;
    } else {
        const int shift = (clientWidth - rowWidth) / 2;
        for (TTorvanButton* b : row)
            b->move(b->x() + shift, b->y());
    }
}

void TfrmKomunikat::LayOut()
{
    Label1->adjustSize();
    const int textWidth = Label1->width();
    const int textHeight = Label1->height();

    // The width is the picture area plus the text plus 20, but never less than 300.
    int clientWidth = qMax(300, m_pictureAreaWidth + textWidth + 20);
    HideEmptyButtons();
    ArrangeButtons(clientWidth);
    // A shown word field adds its own height plus 30.
    const int extra = edHaslo->isVisibleTo(this) ? edHaslo->height() + 30 : 0;
    // The text counts as at least 50 pixels high, plus both bars and 20.
    const int clientHeight = qMax(textHeight, 50) + TitleBarHeight + ButtonBarHeight + extra + 20;
    resize(clientWidth, clientHeight);

    panTop->setGeometry(0, 0, clientWidth, TitleBarHeight);
    panLeft->setGeometry(0, TitleBarHeight, FrameWidth, clientHeight - TitleBarHeight);
    panRight->setGeometry(clientWidth - FrameWidth, TitleBarHeight, FrameWidth, clientHeight - TitleBarHeight);
    panBottom->setGeometry(0, clientHeight - FrameWidth, clientWidth, FrameWidth);
    const int centerWidth = clientWidth - 2 * FrameWidth;
    const int centerHeight = clientHeight - TitleBarHeight - FrameWidth;
    panCenter->setGeometry(FrameWidth, TitleBarHeight, centerWidth, centerHeight);
    const int bodyHeight = centerHeight - ButtonBarHeight;
    pnlButton->setGeometry(0, bodyHeight, centerWidth, ButtonBarHeight);
    pnlRysunek->setGeometry(0, 0, m_pictureAreaWidth, bodyHeight);
    pnlTekst->setGeometry(m_pictureAreaWidth, 0, centerWidth - m_pictureAreaWidth, bodyHeight);

    // The text is centred vertically in the body, with the word field 10 pixels below it.
    Label1->move(0, (bodyHeight - textHeight) / 2);
    edHaslo->move(Label1->x(), Label1->y() + textHeight + 10);
    // Kinds 1, 2, 3 and 8 are centred over the whole picture area; the others stay at the top
    // left.
    if (m_picture >= 0 && fillsArea(m_picture)) {
        m_rys[m_picture]->setAlignment(Qt::AlignCenter);
        m_rys[m_picture]->setGeometry(0, 0, m_pictureAreaWidth, bodyHeight);
    }
    // The close glyph, 14 by 11, sits 6 pixels from the right edge.
    btnClose->setGeometry(clientWidth - 6 - 14, 7, 14, 11);

    // Centred on the primary screen's available area; without a screen the position is left
    // unchanged.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - clientWidth) / 2, area.y() + (area.height() - clientHeight) / 2);
    }
}

void TfrmKomunikat::showEvent(QShowEvent* e)
{
    // The layout runs at show time, after Prepare has set the texts and captions.
    LayOut();
    QDialog::showEvent(e);
    if (m_focusButton > 0)
        m_btn[m_focusButton - 1]->setFocus(Qt::OtherFocusReason);
    // The mouse cursor is moved to the centre of whichever control holds focus.
    CentreCursorOnControl(focusWidget());
}

bool TfrmKomunikat::event(QEvent* e)
{
    // Each activation moves the cursor back onto the focused control.
    if (e->type() == QEvent::WindowActivate)
        CentreCursorOnControl(focusWidget());
    return QDialog::event(e);
}

void TfrmKomunikat::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // The chosen Escape button answers; button 2 keeps its own flag.
        if (m_escapeButton > 0 && m_btn[m_escapeButton - 1]->isVisible())
            m_btn[m_escapeButton - 1]->click();
        else if (m_btn[1]->isVisible())
            m_btn[1]->click();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TfrmKomunikat::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == panTop && e->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        // The window system drags the frameless window, and the press is consumed.
        if (QWindow* w = windowHandle())
            w->startSystemMove();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

int ShowMessageBox(TMessagePicture picture, const QString& title, const QString& text, const QString& caption1,
                   const QString& caption2, const QString& caption3, const QString& caption4, int focusButton,
                   int escapeButton, bool fixedFont, const QString& expectedText)
{
    // The window is deleted when the function returns.
    auto box = std::make_unique<TfrmKomunikat>();
    box->Prepare(picture, title, text, {caption1, caption2, caption3, caption4}, focusButton, escapeButton,
                 fixedFont, expectedText);
    const int modalResult = box->exec();
    // The window must still exist at this point, because MapResult reads the typed word from
    // edHaslo.
    return box->MapResult(modalResult);
}

int TProgramMessageBox::ShowMessageBox(TMessagePicture picture, const QString& title, const QString& text,
                                       const QString& caption1, const QString& caption2, const QString& caption3,
                                       const QString& caption4, int focusButton, int escapeButton, bool fixedFont,
                                       const QString& expectedText)
{
    // The member function forwards to the free function of the same name.
    return ::ShowMessageBox(picture, title, text, caption1, caption2, caption3, caption4, focusButton, escapeButton,
                            fixedFont, expectedText);
}

QString TProgramMessageBox::ApplicationTitle() const { return ::ApplicationTitle(); }

void TProgramMessageBox::Beep() { QApplication::beep(); }

void CentreCursorOnControl(QWidget* control)
{
    if (!control)
        return;
    // The cursor moves to the control's centre in screen coordinates; a null control leaves it
    // where it is.
    QCursor::setPos(control->mapToGlobal(control->rect().center()));
}
