#pragma once

#include <QDialog>
#include <QLabel>

class QPushButton;

// Addresses of the supplier and of the partners the main window and the contact dialogs
// link to.
namespace Kapcsolat
{
inline constexpr const char kNev[] = "Példa Szoftver Kft.";
inline constexpr const char kCim[] = "1111 Budapest, Minta utca 1.";
inline constexpr const char kTelefon[] = "+36 1 555 0100";
inline constexpr const char kFax[] = "+36 1 555 0101";
inline constexpr const char kEmail[] = "info@example.com";
inline constexpr const char kWeb[] = "https://www.example.com/";

// The partner pictures of the main window (Image2, Image3, Image4): web address and hint.
inline constexpr const char* kPartnerWeb[3] = {
    "https://www.example.org/", "https://www.example.net/", "https://partner.example.com/"};

// The partner of the partner contact dialog.
inline constexpr const char kPartnerNev[] = "Példa Partner Kft.";
inline constexpr const char kPartnerKapcsolattarto[] = "Minta Péter";
inline constexpr const char kPartnerTelefon[] = "+36 1 555 0102";
inline constexpr const char kPartnerWebcim[] = "https://partner.example.com/";
inline constexpr const char kPartnerEmail[] = "kapcsolat@example.com";
inline constexpr const char kPartnerKovetelesek[] = "https://partner.example.com/kovetelesek";
} // namespace Kapcsolat

// Opens a web address in the user's browser; a failure is shown in an error box.
void OpenWebAddress(const QString& url);
// Starts a new message to the address in the user's mail program ("mailto:").
void OpenMailAddress(const QString& address);

// A label that reacts to a click, with the hand-point cursor.
class TLinkLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TLinkLabel(const QString& text, QWidget* parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// "Kapcsolat": how to reach the supplier.
class TfrmKapcs : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmKapcs(QWidget* owner = nullptr);

    QLabel* Image1 = nullptr;
    TLinkLabel* EmailLabel = nullptr;
    TLinkLabel* WebLabel = nullptr;
    QPushButton* OKBtn = nullptr;

public Q_SLOTS:
    void WebLabelClick();
    void EmailLabelClick();
};

// The partner contact dialog of the help menu's hidden item.
class TfrmPartnerKapcs : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmPartnerKapcs(QWidget* owner = nullptr);

    TLinkLabel* Label7 = nullptr;  // web address
    TLinkLabel* Label8 = nullptr;  // contact's e-mail
    TLinkLabel* Label11 = nullptr; // claims page
    QPushButton* OKBtn = nullptr;

public Q_SLOTS:
    void Label7Click();
    void Label8Click();
    void Label11Click();
};
