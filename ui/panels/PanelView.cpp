/*
 * Turns a model's control table into Qt widgets and keeps the two in step. The constructor builds
 * a widget and a form row for each table entry, then registers Refresh as the model's listener.
 * Edits travel from a widget's signal to a model handler, and the model's states travel back
 * through Refresh, which blocks signals so that the two directions do not feed each other. The
 * maps of widgets and rows, both keyed by control id, join the steps. The model is held by
 * reference and must outlive the view.
 */
#include "ui/panels/PanelView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "panels/PanelModel.h"
#include "platform/core/Colour.h"
#include "ui/panels/ComboRows.h"
#include "ui/panels/PanelPreview.h"
#include "ui/panels/PanelWidgets.h"

namespace {

// MakeControl stores the control id on the widget under this name, and eventFilter reads it back
// to tell which field gained or lost the focus.
constexpr const char* kIdProperty = "zarnControlId";

// Lines of a multi-line edit: the model keeps them as a Windows edit control gives them.
QString LinesForWidget(const CString& str) {
    // The widget's own text has plain \n line ends, so without this step the comparison in Refresh
    // would find a difference on every multi-line text and set it again.
    QString text = ui::ToQString(str);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// The reverse of LinesForWidget. It expects text from the widget, where no \r stands before a \n;
// otherwise the \r would be doubled.
CString LinesForModel(QString text) {
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return CString::FromUtf8(text.toStdString());
}

// Where the caret of a field being typed into goes when the model puts another text in: the
// text behind the caret is kept where it still ends the text, the text before it where it still
// starts it. So a refused character leaves the caret where it stood before it was typed.
int CaretAfter(const QString& shown, int nCaret, const QString& text) {
    // Example: "12a3" with the caret at 3, just after the typed a, becomes "123". The common
    // ending is "3", so nSuffix is 1, the caret is at or past 4 - 1, and it moves to 3 - 4 + 3 =
    // 2, between 2 and 3. For a caret inside the shown text, the result stays between 0 and the
    // new text's length.
    const qsizetype nCommon = std::min(shown.size(), text.size());
    qsizetype nSuffix = 0;
    while (nSuffix < nCommon &&
           shown[shown.size() - 1 - nSuffix] == text[text.size() - 1 - nSuffix])
        ++nSuffix;
    if (nCaret >= shown.size() - nSuffix)
        return static_cast<int>(nCaret - shown.size() + text.size());
    // The prefix may not reach into the suffix already matched, or repeated characters would be
    // counted twice.
    qsizetype nPrefix = 0;
    while (nPrefix < nCommon - nSuffix && shown[nPrefix] == text[nPrefix])
        ++nPrefix;
    // A caret inside the changed middle goes just before the kept ending: "1234" with the caret at
    // 2 becoming "1994" has a prefix of 1 and a suffix of 1, so the caret lands at 4 - 1 = 3.
    return static_cast<int>(nCaret <= nPrefix ? nCaret : text.size() - nSuffix);
}

const PanelControl* FindControl(const CPanelModel& model, UINT nId) {
    for (const PanelControl& control : model.Controls())
        if (control.nId == nId)
            return &control;
    return nullptr;
}

}  // namespace

CPanelView::CPanelView(CPanelModel& model, QWidget* pParent)
    : QScrollArea(pParent), m_model(model) {
    setObjectName(QStringLiteral("panel%1").arg(model.GetTemplate()));
    // Lets the body follow the width of the scroll area instead of staying at its own preferred
    // size.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto* pBody = new QWidget;
    auto* pColumn = new QVBoxLayout(pBody);
    QFormLayout* pForm = nullptr;
    const char* pszGroup = nullptr;
    for (const PanelControl& control : model.Controls()) {
        // The names are compared as text, not as pointers, and the null test comes first because
        // pszGroup is still null for the first control. Only neighbours share a form: groups in
        // the order A, B, A give three forms, so controls of one group must stand together in the
        // table.
        if (pForm == nullptr || std::string_view(control.pszGroup) != pszGroup) {
            pszGroup = control.pszGroup;
            pForm = new QFormLayout;
            // Controls without a group name get a form with no frame or title around it.
            if (*pszGroup != '\0') {
                auto* pBox = new QGroupBox(QString::fromUtf8(pszGroup));
                pBox->setLayout(pForm);
                pColumn->addWidget(pBox);
            } else {
                pColumn->addLayout(pForm);
            }
        }
        QWidget* pWidget = MakeControl(control.nId);
        QWidget* pRow = pWidget;
        // The suffix needs a wrapper widget, because a form row takes a single field. From here on
        // pRow is what the form holds and pWidget is the control itself.
        if (*control.pszSuffix != '\0') {
            pRow = new QWidget;
            auto* pLine = new QHBoxLayout(pRow);
            pLine->setContentsMargins(0, 0, 0, 0);
            pLine->addWidget(pWidget);
            pLine->addWidget(new QLabel(QString::fromUtf8(control.pszSuffix)));
        }
        if (control.kind == ControlKind::MultiLine) {
            // A long caption stands above its lines, as in the templates.
            pRow = new QWidget;
            auto* pLines = new QVBoxLayout(pRow);
            pLines->setContentsMargins(0, 0, 0, 0);
            pLines->addWidget(new QLabel(QString::fromUtf8(control.pszCaption)));
            pLines->addWidget(pWidget);
        }
        // The outer widget is stored, not the control, because the form finds a row only by the
        // widget that was added to it. RefreshRow relies on this for labels and visibility.
        m_rows[control.nId] = {pRow, pForm};
        // These kinds span the whole row without a form label. The others get their caption as a
        // label, which RefreshRow can change later.
        if (control.kind == ControlKind::Check || control.kind == ControlKind::Button ||
            control.kind == ControlKind::MultiLine || control.kind == ControlKind::Note ||
            control.kind == ControlKind::Radio || control.kind == ControlKind::List ||
            control.kind == ControlKind::Preview)
            pForm->addRow(pRow);
        else
            pForm->addRow(QString::fromUtf8(control.pszCaption), pRow);
    }
    // Takes up the spare height, so that the groups stay together at the top of a tall panel.
    pColumn->addStretch(1);
    setWidget(pBody);
    setMinimumWidth(220);
    // Set only once all widgets exist, since Refresh uses the widget of each control without a
    // null test. The call after it shows the first states.
    model.SetListener([this] { Refresh(); });
    Refresh();
}

CPanelView::~CPanelView() {
    // The listener captures this view, so it must be taken out before the view goes, or the
    // model's next notice would call into a destroyed object.
    m_model.SetListener(nullptr);
}

QWidget* CPanelView::Control(UINT nId) const {
    auto it = m_controls.find(nId);
    return it == m_controls.end() ? nullptr : it->second;
}

QWidget* CPanelView::MakeControl(UINT nId) {
    // The constructor passes ids from this same table, so the lookup finds an entry and the
    // pointer can be used directly.
    const PanelControl& control = *FindControl(m_model, nId);
    QWidget* pWidget = nullptr;
    switch (control.kind) {
        case ControlKind::Edit:
        case ControlKind::ReadOnly: {
            auto* pEdit = new QLineEdit;
            if (control.kind == ControlKind::ReadOnly) {
                // Shown as a field that only shows: no caret, no typing, the window's colour.
                pEdit->setReadOnly(true);
                QPalette palette = pEdit->palette();
                palette.setColor(QPalette::Base, palette.color(QPalette::Window));
                pEdit->setPalette(palette);
            }
            // The star also accepts an empty field, so that the user can delete the old number
            // before typing a new one.
            if (control.bDigitsOnly)
                pEdit->setValidator(new QRegularExpressionValidator(
                    QRegularExpression(QStringLiteral("[0-9]*")), pEdit));
            // textEdited comes from the user only, never from Refresh.
            connect(pEdit, &QLineEdit::textEdited, this, [this, nId](const QString& text) {
                OnTyped(nId, CString::FromUtf8(text.toStdString()));
            });
            connect(pEdit, &QLineEdit::returnPressed, this, [this, nId] { m_model.OnReturn(nId); });
            // Brings the field's focus changes to eventFilter. Only the single-line and multi-line
            // edits are watched this way.
            pEdit->installEventFilter(this);
            pWidget = pEdit;
            break;
        }
        case ControlKind::MultiLine: {
            auto* pEdit = new QPlainTextEdit;
            // Tab moves on to the next control, as in the single-line edits, instead of entering a
            // tab character.
            pEdit->setTabChangesFocus(true);
            pEdit->setFixedHeight(pEdit->fontMetrics().lineSpacing() * 4 + 12);
            // Refresh blocks the signals, so only the user's edits reach the model.
            connect(pEdit, &QPlainTextEdit::textChanged, this,
                    [this, nId, pEdit] { OnTyped(nId, LinesForModel(pEdit->toPlainText())); });
            pEdit->installEventFilter(this);
            pWidget = pEdit;
            break;
        }
        case ControlKind::Check: {
            auto* pBox = new QCheckBox(QString::fromUtf8(control.pszCaption));
            // The clicked signal follows a click and not setChecked, so Refresh can set the box
            // without reporting it as an edit.
            connect(pBox, &QCheckBox::clicked, this,
                    [this, nId](bool bChecked) { m_model.OnChecked(nId, bChecked); });
            pWidget = pBox;
            break;
        }
        case ControlKind::Radio: {
            // The model keeps the run exclusive; the refresh after a click shows its choice (a
            // click on the checked radio leaves it checked).
            auto* pRadio = new QRadioButton(QString::fromUtf8(control.pszCaption));
            // Qt's own exclusion covers all radios with the same parent and refuses to uncheck the
            // checked one. That would get in the way when a group holds several runs or when the
            // model has none chosen.
            pRadio->setAutoExclusive(false);
            connect(pRadio, &QRadioButton::clicked, this, [this, nId] {
                m_model.OnChecked(nId, TRUE);
                Refresh();
            });
            pWidget = pRadio;
            break;
        }
        case ControlKind::Spin: {
            // A field may show 0 for "not one value" (mixed zooms); the model ignores a step to
            // a value below its range.
            auto* pSpin = new QSpinBox;
            // With a minimum of 10 the range starts at 0, so a shown 0 is not clamped up to 10. A
            // minimum of -5 is kept as it is.
            pSpin->setRange(control.nMin >= 1 ? 0 : control.nMin, control.nMax);
            // The arrows set the value; its text is not typed (a read-only edit with a spin).
            if (auto* pText = pSpin->findChild<QLineEdit*>())
                pText->setReadOnly(true);
            // Unlike clicked or textEdited, valueChanged also fires on setValue. Only the signal
            // blocker in Refresh keeps the model's own values from coming back here as edits.
            connect(pSpin, &QSpinBox::valueChanged, this, [this, nId](int nValue) {
                CString str;
                str.Format("%d", nValue);
                m_model.OnTextChanged(nId, str);
            });
            pWidget = pSpin;
            break;
        }
        case ControlKind::DropList:
        case ControlKind::DropCombo: {
            auto* pCombo = new QComboBox;
            for (const char* pszRow : control.rows)
                pCombo->addItem(QString::fromUtf8(pszRow));
            // The activated signal comes from the user only, and also when the row already shown
            // is chosen again, so the handler can be called without a change.
            connect(pCombo, &QComboBox::activated, this,
                    [this, nId](int nSel) { m_model.OnSelected(nId, nSel); });
            pWidget = pCombo;
            break;
        }
        case ControlKind::Button: {
            auto* pButton = new QPushButton(QString::fromUtf8(control.pszCaption));
            connect(pButton, &QPushButton::clicked, this, [this, nId] { m_model.OnClicked(nId); });
            pWidget = pButton;
            break;
        }
        case ControlKind::Swatch: {
            auto* pSwatch = new QLabel;
            pSwatch->setFixedSize(60, 20);
            pSwatch->setFrameStyle(QFrame::Box | QFrame::Plain);
            // Makes the label paint its background in the palette's Window colour, which is the
            // role Refresh sets to show the colour.
            pSwatch->setAutoFillBackground(true);
            pWidget = pSwatch;
            break;
        }
        case ControlKind::Note:
            pWidget = new QLabel(QString::fromUtf8(control.pszCaption));
            break;
        case ControlKind::List: {
            auto* pList = new QListWidget;
            pList->setSelectionMode(QAbstractItemView::SingleSelection);
            pList->setMinimumHeight(90);
            // Refresh blocks the signals, so only the user's choice reaches the model.
            connect(pList, &QListWidget::currentRowChanged, this,
                    [this, nId](int nRow) { m_model.OnSelected(nId, nRow); });
            pWidget = pList;
            break;
        }
        case ControlKind::Preview:
            pWidget = new CPanelPreview(m_model, nId);
            break;
    }
    pWidget->setProperty(kIdProperty, nId);
    pWidget->setObjectName(QStringLiteral("ctl%1").arg(nId));
    m_controls[nId] = pWidget;
    return pWidget;
}

void CPanelView::OnTyped(UINT nId, const CString& strText) {
    // Marks the edit for the length of the model call, so that a refresh set off inside it keeps
    // this caret. The outer value is put back rather than 0: if 7 is being taken when 5 arrives, 7
    // is marked again after 5 is done.
    const UINT nOuter = std::exchange(m_nTypedInto, nId);
    m_model.OnTextChanged(nId, strText);
    m_nTypedInto = nOuter;
}

void CPanelView::Refresh() {
    for (const PanelControl& control : m_model.Controls()) {
        QWidget* pWidget = Control(control.nId);
        const ControlState& state = m_model.State(control.nId);
        // Lives until the end of this pass, so it covers every change made to the control below.
        // Without it the spin box, the multi-line edit and the list would report the model's
        // states as the user's edits.
        QSignalBlocker block(pWidget);
        pWidget->setEnabled(state.bEnabled);
        switch (control.kind) {
            case ControlKind::Edit:
            case ControlKind::ReadOnly: {
                auto* pEdit = static_cast<QLineEdit*>(pWidget);
                const QString text = ui::ToQString(state.strText);
                // An unchanged text is left alone because setText would move the caret to the end
                // and drop the selection and the undo history.
                if (pEdit->text() != text) {
                    // Worked out before setText, which loses both the old text and the old caret
                    // position.
                    const int nCaret = CaretAfter(pEdit->text(), pEdit->cursorPosition(), text);
                    pEdit->setText(text);
                    // A field that is neither focused nor being typed into does not need its caret
                    // restored. The id test covers a field that has lost the focus while its text
                    // is still being handled.
                    if (pEdit->hasFocus() || control.nId == m_nTypedInto)
                        pEdit->setCursorPosition(nCaret);
                }
                break;
            }
            case ControlKind::MultiLine: {
                // The same text is not set again, so that the caret stays where the user types.
                auto* pEdit = static_cast<QPlainTextEdit*>(pWidget);
                const QString text = LinesForWidget(state.strText);
                if (pEdit->toPlainText() != text) {
                    // The cursor belongs to the document, which setPlainText refills rather than
                    // replaces, so this copy can be moved and handed back afterwards.
                    QTextCursor caret = pEdit->textCursor();
                    const int nCaret = CaretAfter(pEdit->toPlainText(), caret.position(), text);
                    pEdit->setPlainText(text);
                    if (pEdit->hasFocus() || control.nId == m_nTypedInto) {
                        caret.setPosition(nCaret);
                        pEdit->setTextCursor(caret);
                    }
                }
                break;
            }
            case ControlKind::Check:
                static_cast<QCheckBox*>(pWidget)->setChecked(state.bCheck != 0);
                break;
            case ControlKind::Radio:
                static_cast<QRadioButton*>(pWidget)->setChecked(state.bCheck != 0);
                break;
            case ControlKind::Spin: {
                auto* pSpin = static_cast<QSpinBox*>(pWidget);
                // Text that does not begin with a number reads as 0, which is also the value shown
                // for "not one value". setValue clamps to the range, so a number above nMax shows
                // as nMax.
                const int nValue = atoi(state.strText.GetString());
                if (pSpin->value() != nValue)
                    pSpin->setValue(nValue);
                break;
            }
            case ControlKind::DropList:
            case ControlKind::DropCombo: {
                auto* pCombo = static_cast<QComboBox*>(pWidget);
                // Without rows of the model's own, the combo keeps those that MakeControl took
                // from the table.
                if (state.bOwnRows) {
                    ui::FillComboRows(*pCombo, [&state](CStringArray& rows) {
                        rows.RemoveAll();
                        for (const CString& row : state.arrRows)
                            rows.Add(row);
                        return state.nSel;
                    });
                }
                // A selection past the end shows no row: with three rows, 2 picks the last one and
                // 3 becomes -1.
                pCombo->setCurrentIndex(state.nSel < pCombo->count() ? state.nSel : -1);
                break;
            }
            case ControlKind::List: {
                auto* pList = static_cast<QListWidget*>(pWidget);
                QStringList rows;
                for (const CString& row : state.arrRows)
                    rows.append(ui::ToQString(row));
                // The counts are compared first, so item(i) is asked only for rows that exist. A
                // list whose rows are the same keeps its items instead of being rebuilt on each
                // refresh.
                bool bSame = pList->count() == rows.size();
                for (int i = 0; bSame && i < rows.size(); ++i)
                    bSame = pList->item(i)->text() == rows[i];
                if (!bSame) {
                    pList->clear();
                    pList->addItems(rows);
                }
                // Set in either case, because the selection can change while the rows stay the
                // same, and a rebuilt list has lost its current row.
                pList->setCurrentRow(state.nSel < pList->count() ? state.nSel : -1);
                break;
            }
            case ControlKind::Preview: {
                const CSize size = m_model.GetPreviewSize(control.nId);
                static_cast<CPanelPreview*>(pWidget)->SetBoxSize(size.cx, size.cy);
                // Asked for even when the size stays the same, since the picture may have changed.
                // The drawing itself happens later, in the box's paint event.
                pWidget->update();
                break;
            }
            case ControlKind::Button:
                // A button that the model relabels ("算点" / "重算").
                if (state.pszCaption != nullptr)
                    static_cast<QPushButton*>(pWidget)->setText(
                        QString::fromUtf8(state.pszCaption));
                break;
            case ControlKind::Swatch: {
                QPalette palette = pWidget->palette();
                palette.setColor(QPalette::Window, ui::ToQColor(state.clr));
                pWidget->setPalette(palette);
                break;
            }
            default:
                break;
        }
        RefreshRow(control.nId, m_rows[control.nId]);
    }
}

void CPanelView::RefreshRow(UINT nId, const Row& row) {
    const ControlState& state = m_model.State(nId);
    if (row.pForm == nullptr)
        return;
    // A null caption means no change, not an empty label, so a changed text stays until the model
    // gives another. Rows added without a label yield null from labelForField and are passed over.
    if (state.pszCaption != nullptr)
        if (auto* pLabel = qobject_cast<QLabel*>(row.pForm->labelForField(row.pRow)))
            pLabel->setText(QString::fromUtf8(state.pszCaption));
    // The parent is a group box only for a named group; otherwise the cast gives null and nothing
    // is set. Any control of a group can change the title, and the last one in table order that
    // gives a name wins.
    if (state.pszGroup != nullptr)
        if (auto* pBox = qobject_cast<QGroupBox*>(row.pRow->parentWidget()))
            pBox->setTitle(QString::fromUtf8(state.pszGroup));
    // Hides the label together with the field; hiding only the widget would leave its caption
    // standing.
    row.pForm->setRowVisible(row.pRow, state.bVisible);
}

bool CPanelView::eventFilter(QObject* pObject, QEvent* pEvent) {
    if (pEvent->type() == QEvent::FocusIn || pEvent->type() == QEvent::FocusOut) {
        const QVariant id = pObject->property(kIdProperty);
        if (id.isValid())
            m_model.OnFocus(id.toUInt(), pEvent->type() == QEvent::FocusIn);
    }
    // Focus events are only observed, not consumed. The base class needs the call because it
    // watches the scrolled widget through this same filter to keep the scroll bars right.
    return QScrollArea::eventFilter(pObject, pEvent);
}

void CPanelView::showEvent(QShowEvent* pEvent) {
    QScrollArea::showEvent(pEvent);
    // A panel that shows again shows its target's current values; without a page there is
    // nothing to show (and nothing to hide it for).
    if (CPanelModel::ActivePage() != nullptr)
        m_model.Load();
}
