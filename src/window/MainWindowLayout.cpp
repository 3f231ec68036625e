// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// The window's controls: places, sizes, fonts, colours, hints and their drawing order.
#include "compounds/CompoundListModel.h"
#include "window/Accessibility.h"
#include "window/ClickableLabel.h"
#include "window/ComboBox.h"
#include "window/MainWindow.h"
#include "window/Pictures.h"

#include <QLineEdit>
#include <QToolButton>
#include <limits>

namespace brelvix {

namespace {

const QColor kBlack(0x00, 0x00, 0x00);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kMaroon(0x80, 0x00, 0x00);
const QColor kPaleBlue(0xF2, 0xF2, 0xFF);

// Sizes are character heights in pixels; "Arial" resolves to a metric-compatible face.
QFont ArialPixels(int pixels, bool underline = false) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setUnderline(underline);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

// A label sizes itself to its text in its font, from its left top corner.
QLabel* MakeLabel(QWidget* parent, const QString& text, QPoint place, const QColor& color,
                  bool ownBlackBackground) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString());
    label->setFont(ArialPixels(11));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Window, kBlack);
    label->setPalette(palette);
    label->setAutoFillBackground(ownBlackBackground);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->move(place);
    label->adjustSize();
    return label;
}

// A flat field: a thin one-pixel frame in place of a sunken edge.
void StyleField(QLineEdit* edit, const QColor& text, const QColor& background) {
    edit->setFont(ArialPixels(13));
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #7A7A7A; padding: 0 1px;"
                                       " color: %1; background: %2; }")
                            .arg(text.name(), background.name()));
}

void StyleList(TComboBox* list, const QColor& text, const QColor& background) {
    list->setFont(ArialPixels(13));
    QPalette palette = list->palette();
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Base, background);
    list->setPalette(palette);
    list->lineEdit()->setPalette(palette);
}

// A picture button; a screen reader announces it by its short name, its hint as description.
QToolButton* MakeButton(QWidget* parent, const QString& picture, QSize pictureSize,
                        const QString& name, const QString& hint, QRect geometry) {
    auto* button = new QToolButton(parent);
    button->setAccessibleName(name);
    button->setIcon(PictureIcon(picture, pictureSize, true));
    button->setIconSize(pictureSize);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(false);
    button->setToolTip(hint);
    button->setFont(ArialPixels(13));
    button->setGeometry(geometry);
    return button;
}

} // namespace

void TMainWindow::CreateControls() {
    InstallAccessibleInterfaces();
    // A minimum but no maximum: window managers offer maximise only to a window they may
    // resize, and a compositor's maximised size must never meet a cap. The size itself is
    // kept by resizeEvent.
    setMinimumSize(kClientSize);
    resize(kClientSize);
    setWindowIcon(ProgramIcon());
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, kBlack);
    setPalette(windowPalette);
    setAutoFillBackground(true);

    // Created in drawing order: a later control is drawn on top of an earlier one.
    Label1 = MakeLabel(this, QStringLiteral("Amount"), {200, 56}, kYellow, true);
    Label2 = MakeLabel(this, QStringLiteral("Convert from:"), {296, 56}, kYellow, true);
    Label3 = MakeLabel(this, QStringLiteral("Convert to:"), {400, 56}, kYellow, true);
    Label6 = MakeLabel(this, QStringLiteral("Result"), {88, 104}, kWhite, false);
    AddSpeedButton = MakeButton(this, QStringLiteral("add"), {15, 15}, QStringLiteral("Add"),
                                QStringLiteral("Add as new entry to database"), {58, 26, 24, 24});
    UpdateSpeedButton =
        MakeButton(this, QStringLiteral("update"), {15, 15}, QStringLiteral("Update"),
                   QStringLiteral("Update molecular weight in database"), {60, 74, 24, 24});
    DeleteSpeedButton =
        MakeButton(this, QStringLiteral("delete"), {15, 15}, QStringLiteral("Delete"),
                   QStringLiteral("Delete from database"), {58, 26, 24, 24});
    Label4 = MakeLabel(this, QStringLiteral("MW"), {88, 56}, kYellow, true);
    Label5 = MakeLabel(this, QStringLiteral("Select"), {88, 8}, kYellow, true);

    Image1 = new TClickableLabel(this);
    Image1->SetPicture(PictureIcon(QStringLiteral("logo"), {51, 203}, false), {51, 203});
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->setGeometry(0, 0, 51, kClientSize.height());

    Label7 = new TClickableLabel(HomePage().host(), this);
    Label7->setFont(ArialPixels(24, true));
    QPalette linkPalette = Label7->palette();
    linkPalette.setColor(QPalette::WindowText, kWhite);
    Label7->setPalette(linkPalette);
    Label7->setCursor(Qt::PointingHandCursor);
    Label7->move(176, 152);
    Label7->adjustSize();

    CopySpeedButton = MakeButton(this, QStringLiteral("copy"), {18, 17}, QStringLiteral("Copy"),
                                 QStringLiteral("Copy"), {60, 120, 24, 24});

    Edit1 = new QLineEdit(this);
    StyleField(Edit1, kBlack, kWhite);
    Edit1->setGeometry(88, 120, 409, 22);

    // The model goes with the window, before the list that shows it.
    auto* compoundListModel = new TCompoundListModel(compounds_, this);
    ComboBox1 = new TComboBox(this);
    ComboBox1->setModel(compoundListModel);
    ComboBox1->SetBeginningLookup(
        [this](const QString& text) { return compounds_.FindBeginning(text); });
    StyleList(ComboBox1, kMaroon, kPaleBlue);
    ComboBox1->setToolTip(QStringLiteral("Choose compound or enter a new name and confirm with "
                                         "button to the left of this combobox"));
    ComboBox1->setGeometry(88, 24, 409, 24);

    Edit2 = new QLineEdit(this);
    StyleField(Edit2, kBlack, kPaleBlue);
    Edit2->setGeometry(200, 72, 89, 22);

    ComboBox2 = new TComboBox(this);
    StyleList(ComboBox2, kBlack, kPaleBlue);
    ComboBox2->setGeometry(296, 72, 97, 24);

    ComboBox3 = new TComboBox(this);
    StyleList(ComboBox3, kBlack, kPaleBlue);
    ComboBox3->setGeometry(400, 72, 97, 24);

    MolWeight_Edit = new QLineEdit(this);
    StyleField(MolWeight_Edit, kMaroon, kPaleBlue);
    MolWeight_Edit->setGeometry(88, 72, 89, 22);

    // Object names, so that tests and tools find every control by its own name.
    const std::pair<QWidget*, const char*> names[] = {{Edit1, "Edit1"},
                                                      {ComboBox1, "ComboBox1"},
                                                      {Edit2, "Edit2"},
                                                      {ComboBox2, "ComboBox2"},
                                                      {ComboBox3, "ComboBox3"},
                                                      {MolWeight_Edit, "MolWeight_Edit"},
                                                      {Label1, "Label1"},
                                                      {Label2, "Label2"},
                                                      {Label3, "Label3"},
                                                      {Label6, "Label6"},
                                                      {AddSpeedButton, "AddSpeedButton"},
                                                      {UpdateSpeedButton, "UpdateSpeedButton"},
                                                      {DeleteSpeedButton, "DeleteSpeedButton"},
                                                      {Label4, "Label4"},
                                                      {Label5, "Label5"},
                                                      {Image1, "Image1"},
                                                      {Label7, "Label7"},
                                                      {CopySpeedButton, "CopySpeedButton"}};
    for (const auto& [widget, name] : names) {
        widget->setObjectName(QString::fromLatin1(name));
    }

    // A screen reader names each field and list by the label that stands for it; the weight
    // field's name follows its label's text through the modes.
    Label5->setBuddy(ComboBox1);
    Label4->setBuddy(MolWeight_Edit);
    Label1->setBuddy(Edit2);
    Label2->setBuddy(ComboBox2);
    Label3->setBuddy(ComboBox3);
    Label6->setBuddy(Edit1);

    // Only the six fields take the focus, in this order.
    setTabOrder(Edit1, ComboBox1);
    setTabOrder(ComboBox1, Edit2);
    setTabOrder(Edit2, ComboBox2);
    setTabOrder(ComboBox2, ComboBox3);
    setTabOrder(ComboBox3, MolWeight_Edit);

    // The layout's starting texts and visibility.
    ComboBox1->SetText(QStringLiteral("ComboBox1"));
    Edit2->setText(QStringLiteral("1"));
    AddSpeedButton->hide();
    UpdateSpeedButton->hide();
}

} // namespace brelvix
