// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// The window's controls: places, sizes, fonts, colours, hints and their drawing order.
#include "compounds/CompoundListModel.h"
#include "widgets/ComboBox.h"
#include "widgets/Pictures.h"
#include "window/Accessibility.h"
#include "window/ClickableLabel.h"
#include "window/MainWindow.h"

#include <QGuiApplication>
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
    // The program gives the application its icon, which every window shows; drawn again here
    // it would cost the start two more renderings of the picture.
    if (QGuiApplication::windowIcon().isNull()) {
        setWindowIcon(ProgramIcon());
    }
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, kBlack);
    setPalette(windowPalette);
    setAutoFillBackground(true);

    // Created in drawing order: a later control is drawn on top of an earlier one.
    amountCaption_ = MakeLabel(this, QStringLiteral("Amount"), {200, 56}, kYellow, true);
    sourceUnitCaption_ = MakeLabel(this, QStringLiteral("Convert from:"), {296, 56}, kYellow, true);
    targetUnitCaption_ = MakeLabel(this, QStringLiteral("Convert to:"), {400, 56}, kYellow, true);
    resultCaption_ = MakeLabel(this, QStringLiteral("Result"), {88, 104}, kWhite, false);
    addButton_ = MakeButton(this, QStringLiteral("add"), {15, 15}, QStringLiteral("Add"),
                            QStringLiteral("Add as new entry to database"), {58, 26, 24, 24});
    updateButton_ =
        MakeButton(this, QStringLiteral("update"), {15, 15}, QStringLiteral("Update"),
                   QStringLiteral("Update molecular weight in database"), {60, 74, 24, 24});
    deleteButton_ = MakeButton(this, QStringLiteral("delete"), {15, 15}, QStringLiteral("Delete"),
                               QStringLiteral("Delete from database"), {58, 26, 24, 24});
    weightCaption_ = MakeLabel(this, QStringLiteral("MW"), {88, 56}, kYellow, true);
    compoundCaption_ = MakeLabel(this, QStringLiteral("Select"), {88, 8}, kYellow, true);

    logo_ = new TClickableLabel(this);
    logo_->SetPicture(PictureIcon(QStringLiteral("logo"), {51, 203}, false), {51, 203});
    logo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    logo_->setCursor(Qt::PointingHandCursor);
    logo_->setGeometry(0, 0, 51, kClientSize.height());

    homePageLink_ = new TClickableLabel(HomePage().host(), this);
    homePageLink_->setFont(ArialPixels(24, true));
    QPalette linkPalette = homePageLink_->palette();
    linkPalette.setColor(QPalette::WindowText, kWhite);
    homePageLink_->setPalette(linkPalette);
    homePageLink_->setCursor(Qt::PointingHandCursor);
    homePageLink_->move(176, 152);
    homePageLink_->adjustSize();

    copyButton_ = MakeButton(this, QStringLiteral("copy"), {18, 17}, QStringLiteral("Copy"),
                             QStringLiteral("Copy"), {60, 120, 24, 24});

    resultField_ = new QLineEdit(this);
    StyleField(resultField_, kBlack, kWhite);
    resultField_->setGeometry(88, 120, 409, 22);

    // The model goes with the window, before the list that shows it.
    auto* compoundListModel = new TCompoundListModel(compounds_, this);
    compoundList_ = new TComboBox(this);
    compoundList_->setModel(compoundListModel);
    compoundList_->SetBeginningLookup(
        [this](const QString& text) { return compounds_.FindBeginning(text); });
    StyleList(compoundList_, kMaroon, kPaleBlue);
    compoundList_->setToolTip(QStringLiteral("Choose compound or enter a new name and confirm with "
                                             "button to the left of this combobox"));
    compoundList_->setGeometry(88, 24, 409, 24);

    amountField_ = new QLineEdit(this);
    StyleField(amountField_, kBlack, kPaleBlue);
    amountField_->setGeometry(200, 72, 89, 22);

    sourceUnitList_ = new TComboBox(this);
    StyleList(sourceUnitList_, kBlack, kPaleBlue);
    sourceUnitList_->setGeometry(296, 72, 97, 24);

    targetUnitList_ = new TComboBox(this);
    StyleList(targetUnitList_, kBlack, kPaleBlue);
    targetUnitList_->setGeometry(400, 72, 97, 24);

    weightField_ = new QLineEdit(this);
    StyleField(weightField_, kMaroon, kPaleBlue);
    weightField_->setGeometry(88, 72, 89, 22);

    // Object names, so that tests and tools find every control by its own name.
    const std::pair<QWidget*, const char*> names[] = {{resultField_, "Edit1"},
                                                      {compoundList_, "ComboBox1"},
                                                      {amountField_, "Edit2"},
                                                      {sourceUnitList_, "ComboBox2"},
                                                      {targetUnitList_, "ComboBox3"},
                                                      {weightField_, "MolWeight_Edit"},
                                                      {amountCaption_, "Label1"},
                                                      {sourceUnitCaption_, "Label2"},
                                                      {targetUnitCaption_, "Label3"},
                                                      {resultCaption_, "Label6"},
                                                      {addButton_, "AddSpeedButton"},
                                                      {updateButton_, "UpdateSpeedButton"},
                                                      {deleteButton_, "DeleteSpeedButton"},
                                                      {weightCaption_, "Label4"},
                                                      {compoundCaption_, "Label5"},
                                                      {logo_, "Image1"},
                                                      {homePageLink_, "Label7"},
                                                      {copyButton_, "CopySpeedButton"}};
    for (const auto& [widget, name] : names) {
        widget->setObjectName(QString::fromLatin1(name));
    }

    // A screen reader names each field and list by the label that stands for it; the weight
    // field's name follows its label's text through the modes.
    compoundCaption_->setBuddy(compoundList_);
    weightCaption_->setBuddy(weightField_);
    amountCaption_->setBuddy(amountField_);
    sourceUnitCaption_->setBuddy(sourceUnitList_);
    targetUnitCaption_->setBuddy(targetUnitList_);
    resultCaption_->setBuddy(resultField_);

    // Only the six fields take the focus, in this order.
    setTabOrder(resultField_, compoundList_);
    setTabOrder(compoundList_, amountField_);
    setTabOrder(amountField_, sourceUnitList_);
    setTabOrder(sourceUnitList_, targetUnitList_);
    setTabOrder(targetUnitList_, weightField_);

    // The layout's starting texts and visibility.
    compoundList_->SetText(QStringLiteral("ComboBox1"));
    amountField_->setText(QStringLiteral("1"));
    addButton_->hide();
    updateButton_->hide();
}

} // namespace brelvix
