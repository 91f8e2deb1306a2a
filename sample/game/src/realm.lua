-- What the player owns. Taxes, prizes and loot bring gold, and gold raises the companies that the battle needs.
local hud = require("hud")

local realm = {COMPANY_PRICE = 50, MOST_COMPANIES = 6, gold = 40, companies = 3}

function realm.show()
    hud.showPurse(realm.gold, realm.companies)
end

function realm.earn(gold)
    realm.gold = realm.gold + gold
    realm.show()
end

--- Returns true, or else false and why not.
function realm.raiseCompany()
    if realm.companies == realm.MOST_COMPANIES then
        return false, "The barracks are full"
    elseif realm.gold < realm.COMPANY_PRICE then
        return false, ("A company costs %d gold"):format(realm.COMPANY_PRICE)
    end
    realm.companies = realm.companies + 1
    realm.earn(-realm.COMPANY_PRICE)
    return true
end

return realm
