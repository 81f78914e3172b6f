/*
 * Fetches a question document and loads it into the quiz controller, or reuses the list read last.
 * GetXMLFromAddress first tries UseCache, then starts the fetch, waits on it and passes the result
 * to Finish. Finish fills questionsFromAddress only after the controller has read the document, so
 * a failed read is not reused.
 */
#include "game/minigames/quiz/vnk_dynamic_xml.h"

#include <memory>

#include "engine/reflect/statics.h"
#include "game/minigames/quiz/quiz_widgets.h"
#include "game/minigames/quiz/vnk_game_controller.h"
#include "platform/platform_service.h"

namespace Vennick::Types {

BOROUGH_REGISTER(VNKDynamicXML);
BOROUGH_STATIC(VNKDynamicXML, questionsFromAddress);

namespace {
// What the player reads for a failed fetch, from the kind the platform puts in its error text.
std::string Explain(const std::string& error) {
  // The most specific text is tested first: an error holding both 404 and Failed gets the 404
  // message. Unrecognised errors are shown as they came.
  if (error.find("404") != std::string::npos) return "Question list can't be found (404)";
  if (error.find("Host Not Found") != std::string::npos) return "Internet connection problem";
  if (error.find("Failed") != std::string::npos) return "Question list can't be found";
  return error;
}
}  // namespace

void VNKDynamicXML::Awake() {
  if (!gameController) gameController = world().FindObjectOfType<VNKGameController>(true);
}

std::string VNKDynamicXML::Url(AddressType type) const {
  if (type == AddressType::Online) return xmlAddress;
  if (!xmlAddress.empty() && xmlAddress.front() == '/') return "file://" + xmlAddress;
  return "file://" + world().app.dataPath + "/" + xmlAddress;
}

void VNKDynamicXML::ShowError(const std::string& message) {
  if (!xmlLoadErrorCanvas) return;
  xmlLoadErrorCanvas->gameObject().SetActive(true);
  if (auto* text = quiz_widgets::Get<engine::Text>(xmlLoadErrorCanvas.get(), "Text"))
    text->text += message;
}

bool VNKDynamicXML::UseCache() {
  // The list is static, so one loaded by another instance counts too.
  if (questionsFromAddress.empty() || alwaysLoadXML) return false;
  if (gameController) gameController->SetQuestions(questionsFromAddress);
  return true;
}

std::shared_ptr<const platform::FetchRequest> VNKDynamicXML::BeginFetch(
    const std::string& addressTypeName) {
  // Any name other than Local counts as Online.
  const AddressType type = addressTypeName == "Local" ? AddressType::Local : AddressType::Online;
  return world().Service<platform::PlatformService>().web().Get(Url(type));
}

engine::WaitAwaiter VNKDynamicXML::Until(std::shared_ptr<const platform::FetchRequest> request) {
  // The lambda holds its own shared pointer, which keeps the request alive for as long as the wait
  // needs it.
  return engine::WaitUntil([request] { return request->done(); });
}

void VNKDynamicXML::Finish(const platform::FetchResult& r) {
  if (!r.ok()) {
    engine::Log::Error(r.error);
    ShowError(Explain(r.error));
    return;
  }
  if (!gameController) return;
  if (!gameController->LoadXml(r.text, false)) {
    ShowError("Question list can't be read");
    return;
  }
  // The load above replaced the controller's list, so what is copied here is just this document's
  // questions.
  xmlRecords = gameController->xmlRecords;
  questionsFromAddress = gameController->questions;
}

// The work is done in plain functions: the sequence itself only waits, so no temporary lives
// across its suspension.
engine::Routine VNKDynamicXML::GetXMLFromAddress(std::string addressTypeName) {
  // An empty address or a usable cache ends the routine before any request is made.
  if (xmlAddress.empty() || UseCache()) co_return;
  std::shared_ptr<const platform::FetchRequest> request = BeginFetch(addressTypeName);
  co_await Until(request);
  Finish(request->result());
}

void VNKDynamicXML::Describe(engine::TypeInfo<VNKDynamicXML>& t) {
  t.field("addressType", &VNKDynamicXML::addressType)
      .field("gameController", &VNKDynamicXML::gameController)
      .field("xmlAddress", &VNKDynamicXML::xmlAddress)
      .field("xmlLoadTimeout", &VNKDynamicXML::xmlLoadTimeout)
      .field("alwaysLoadXML", &VNKDynamicXML::alwaysLoadXML)
      .field("xmlLoadErrorCanvas", &VNKDynamicXML::xmlLoadErrorCanvas)
      .field("xmlRecords", &VNKDynamicXML::xmlRecords)
      .op("GetXMLFromAddress", &VNKDynamicXML::GetXMLFromAddress);
}

}  // namespace Vennick::Types
