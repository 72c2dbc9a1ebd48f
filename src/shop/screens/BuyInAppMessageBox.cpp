/*
 * Fills the purchase question with the product's price and first good, and starts the purchase
 * when the answer is yes. The settings key given at construction ties the steps together: it leads
 * to the price record, to the pack and to the command sent at the end. The purchase manager is
 * fetched through a function at each use and never stored.
 */
#include "shop/screens/BuyInAppMessageBox.h"

#include <cstdio>
#include <utility>

#include "core/Command.h"
#include "core/Config.h"
#include "core/Installed.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/Localization.h"
#include "core/Services.h"
#include "render/ImageManager.h"
#include "shop/model/BonusPack.h"
#include "shop/model/Commodity.h"
#include "shop/model/CommodityManager.h"
#include "shop/screens/CommodityWidgets.h"
#include "shop/model/InAppManager.h"
#include "shop/screens/InAppWidget.h"
#include "ui/KImage.h"
#include "ui/KMessageBox.h"
#include "ui/Label.h"

BuyInAppMessageBox::BuyInAppMessageBox(std::string productKey, std::function<InAppManager*()> purchases,
                                       const Services& services)
    : m_productKey(std::move(productKey)), m_purchases(std::move(purchases)), m_services(&services) {}

// A setting of {"id": "gold_1"} gives "gold_1"; a setting that is missing, does not parse or has
// no id gives the key back.
std::string BuyInAppMessageBox::productIdOf(const Config* settings, const std::string& productKey) {
    std::string id;
    if (settings) {
        JsonDocument json(settings->getString(productKey));
        if (json.root()) id = json.rootNode().child("id").getString();
    }
    return id.empty() ? productKey : id;
}

std::string BuyInAppMessageBox::priceText() const {
    InAppManager* inApps = m_purchases ? m_purchases() : nullptr;
    // The price record is found by product id, whereas dialogDidShow finds the offer by the
    // settings key.
    InAppPriceInfo* record = inApps ? inApps->findProduct(productIdOf(m_services->config(), m_productKey)) : nullptr;
    std::string text = record ? InAppWidget::formatPrice(record->priceText) : std::string();
    return text.empty() ? kFallbackPrice : text;
}

// The price is filled in for any box; the group needs an offer with a known, non-empty pack and
// otherwise stays as the layout made it.
void BuyInAppMessageBox::dialogDidShow(Dialog* dialog, int /*dialogId*/) {
    if (!dialog) return;
    const std::string price = priceText();
    if (KMessageBox* box = asMessageBox(dialog)) box->setPrice(price);
    if (auto* label = dynamic_cast<Label*>(dialog->findChild("priceStr", true))) {
        label->setText(false, price);
        label->setVisible(true);
    }
    InAppManager* inApps = m_purchases ? m_purchases() : nullptr;
    const InAppProduct* entry = inApps ? inApps->findOfferProduct(m_productKey) : nullptr;
    CommodityManager* goods = inApps ? inApps->commodities() : shopCommodities(dialog->host());
    const BonusPack* pack = entry && goods ? goods->getBonusPack(entry->what) : nullptr;
    Widget* group = dialog->findChild("inapp", true);
    if (!group || !pack || pack->items.empty()) return;
    const BonusPackItem& first = pack->items.front();
    if (auto* remain = dynamic_cast<Label*>(group->findChild("remain", false))) {
        // Sixteen characters hold any 32-bit number with its sign and the closing zero.
        char text[16];
        std::snprintf(text, sizeof text, "%i", static_cast<int>(first.amount));
        remain->setText(false, text);
    }
    if (auto* desc = dynamic_cast<Label*>(group->findChild("desc", false)))
        desc->setText(true, first.commodity->getInfo().shortDesc);
    if (auto* icon = dynamic_cast<KImage*>(group->findChild("icon", false))) {
        ImageManager* images = Installed<ImageManager>::get();
        const std::string& path = first.commodity->getInfo().icon;
        if (images && !path.empty()) icon->setImage(images->getImageOrNull(path));
        // The group is shown only when the icon has an image, whether loaded just now or set by
        // the layout.
        if (icon->getImage()) group->setVisible(true);
    }
}

void BuyInAppMessageBox::dialogDidClose(Dialog* dialog, int /*dialogId*/) {
    if (messageBoxResult(dialog) != kMessageBoxLeft) return;
    // The registry from the services comes first; the global one serves when they carry none.
    CommandRegistry& commands = m_services->commands ? *m_services->commands : CommandRegistry::instance();
    commands.dispatch(Command("buy_energy", {m_productKey, "", InAppManager::kAskedInGame}, ""));
}
