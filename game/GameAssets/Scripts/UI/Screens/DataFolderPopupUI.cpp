#include "GameAssets/Scripts/UI/Screens/DataFolderPopupUI.h"

#include <string>
#include <utility>

#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Morvent::UI::Screens::DataFolderPopupUI)

namespace Morvent::UI::Screens {

void DataFolderPopupUI::Show(ScreenParametersPtr parameters) {
    PopupUI::Show(parameters);
    const auto* own = dynamic_cast<const Parameters*>(parameters.get());
    if (own && messageText) {
        messageText->SetRichText(false);
        std::string message = own->Message;
        // The message also goes to the log, where it follows a prefix; on its own it opens a sentence.
        if (!message.empty() && message[0] >= 'a' && message[0] <= 'z')
            message[0] = static_cast<char>(message[0] - 'a' + 'A');
        messageText->SetText(std::move(message));
    }
}

}  // namespace Morvent::UI::Screens
