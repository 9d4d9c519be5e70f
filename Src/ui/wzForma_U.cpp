/*
 * Builds the shared borderless dialog and serves a combo as its drop-down window. It also makes
 * settings keys and runs modal showing through the modal-window service. ShowModal clears the
 * result, runs FormShow, then waits in the service. SetModalResult and CloseRequested end the
 * wait. Escape, the window's own close and the close button all go through CloseRequested. The
 * title bar moves the window through an event filter.
 */
#include "wzForma_U.h"

#include "HouseLook_U.h"
#include "ProgramServices_U.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWindow>

#include <stdexcept>

TwzForma::TwzForma(TModalWindows* modal, QWidget* parent) : QDialog(parent), m_modal(modal)
{
    // The frameless flag is added to the flags already set; BecomeDropDown later replaces them
    // all.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setFont(HouseLook::Font(QStringLiteral("Arial"), 13));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    setPalette(pal);
    resize(625, 350);
}

void TwzForma::BecomeDropDown(const QString& text, TTorvanCombo* combo)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // The combo is stored before InitDropDown, so that hook can already read DropDownCombo.
    m_dropDownCombo = combo;
    InitDropDown(text);
}

TTorvanCombo* TwzForma::DropDownCombo() const { return m_dropDownCombo; }
void TwzForma::SetDropDownCombo(TTorvanCombo* combo) { m_dropDownCombo = combo; }

void TwzForma::DropDownNotify(int message, int wParam)
{
    // The combo is held by a QPointer, so a destroyed combo reads as null and later notifications
    // are dropped.
    if (!m_dropDownCombo)
        return;
    switch (message) {
    case DropDownMessage::Opening:
        DropDownOpening();
        break;
    case DropDownMessage::Closing:
        // Any nonzero wParam counts as accepted.
        DropDownClosing(wParam != 0);
        break;
    case DropDownMessage::TextChanged:
        DropDownTextChanged();
        break;
    default:
        break;
    }
}

QString TwzForma::ControlSettingKey(const QWidget* control, const QString& key) const
{
    if (!key.isEmpty())
        return key;
    // For example, window "wzShow" and control "btnZamknij" give "wzShow_btnZamknij".
    return objectName() + u'_' + control->objectName();
}

QString TwzForma::SettingKey(const QString& name) const { return objectName() + u'_' + name; }

int TwzForma::ShowModal()
{
    if (!m_modal)
        throw std::logic_error("the window \"" + objectName().toStdString() + "\" has no modal-window service");
    // Cleared so that a result left from an earlier showing cannot be returned again.
    m_modalResult = mrNone;
    FormShow();
    m_modal->ShowModal(*this);
    // A window ended without SetModalResult, or with mrNone, reports Cancel.
    if (m_modalResult == mrNone)
        m_modalResult = mrCancel;
    return m_modalResult;
}

void TwzForma::SetModalResult(TModalResult result)
{
    m_modalResult = result;
    // OK becomes Accepted; every other result becomes Rejected.
    if (result != mrNone)
        done(result == mrOk ? QDialog::Accepted : QDialog::Rejected);
}

void TwzForma::reject()
{
    // Escape and the window's own close: the window decides (a question may
    // keep it open).
    CloseRequested();
}

void TwzForma::keyPressEvent(QKeyEvent* e)
{
    // Embedded in another window (the wizard host) the window is a plain
    // panel: Enter and Escape belong to its controls, not to a dialog.
    if (!isWindow()) {
        QWidget::keyPressEvent(e);
        return;
    }
    // QDialog turns Enter into the default button's click and Escape into reject.
    QDialog::keyPressEvent(e);
}

void TwzForma::BuildFrame(const QString& title)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    panTop = HouseLook::Panel(this, "panTop", HouseLook::Frame);
    panTop->setFixedHeight(24);
    // Lets eventFilter start a drag on a left press on the bar.
    panTop->installEventFilter(this);
    labTytulOkna = new QLabel(title, panTop);
    labTytulOkna->setObjectName(QStringLiteral("labTytulOkna"));
    labTytulOkna->setFont(HouseLook::Font(QStringLiteral("Tahoma"), 13, true));
    labTytulOkna->setStyleSheet(QStringLiteral("color:#E9F2F9"));
    labTytulOkna->move(11, 4);
    labTytulOkna->adjustSize();
    btnClose = new TTorvanButton(QString(), panTop);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setCloseGlyph(true);
    btnClose->setFixedSize(14, 11);
    connect(btnClose, &QPushButton::clicked, this, [this] { CloseRequested(); });
    outer->addWidget(panTop);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    panLeft = HouseLook::Panel(this, "panLeft", HouseLook::Frame);
    panLeft->setFixedWidth(2);
    panCenter = HouseLook::Panel(this, "panCenter", HouseLook::Body);
    panCenter->setFont(HouseLook::Font(QStringLiteral("Arial"), 13));
    panRight = HouseLook::Panel(this, "panRight", HouseLook::Frame);
    panRight->setFixedWidth(2);
    middle->addWidget(panLeft);
    middle->addWidget(panCenter, 1);
    middle->addWidget(panRight);
    outer->addLayout(middle, 1);
    panBottom = HouseLook::Panel(this, "panBottom", HouseLook::Frame);
    panBottom->setFixedHeight(2);
    outer->addWidget(panBottom);
    // The close button is outside any layout, so it is placed here and again at each resize.
    PlaceCloseButton();
}

void TwzForma::PlaceCloseButton()
{
    // Null until BuildFrame runs. For example, a width of 625 gives x = 625 − 14 − 6 = 605, and y
    // = (24 − 11) / 2 = 6.
    if (btnClose)
        btnClose->move(width() - btnClose->width() - 6, (panTop->height() - btnClose->height()) / 2);
}

void TwzForma::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    PlaceCloseButton();
}

bool TwzForma::eventFilter(QObject* watched, QEvent* e)
{
    // Dragging by the title bar: the system's move loop.
    if (watched == panTop && e->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        if (QWindow* w = windowHandle())
            w->startSystemMove();
        // The press is consumed even without a native window handle.
        return true;
    }
    return QDialog::eventFilter(watched, e);
}
