#pragma once
// The quiz's question document from a web address or a local file, fetched through the
// platform's web fetch when a round starts. The list read last is kept for the whole process and
// reused by later rounds unless alwaysLoadXML is on.
//
// A fetch that fails shows the error panel (when there is one) with what went wrong; a document
// that cannot be read is logged and shown the same way. Neither replaces the controller's list
// nor is cached, so the round plays the list it already had.
#include <string>
#include <vector>

#include <memory>

#include "engine/core/engine.h"
#include "game/minigames/quiz/quiz_types.h"
#include "platform/web_fetch.h"

namespace Vennick {
class VNKGameController;
}

namespace Vennick::Types {

enum class AddressType { Online = 0, Local = 1 };

class VNKDynamicXML : public engine::Behaviour {
  BOROUGH_TYPE(VNKDynamicXML, engine::Behaviour)
 public:
  AddressType addressType = AddressType::Online;
  engine::Ref<VNKGameController> gameController;  // found in the scene when created
  // A web address for Online; for Local a file path, taken from the game's data folder when it
  // is relative.
  std::string xmlAddress;
  float xmlLoadTimeout = 1.0f;  // how long a round start waits for the fetch
  bool alwaysLoadXML = false;
  engine::Ref<engine::Transform> xmlLoadErrorCanvas;  // with a "Text" child; may be absent
  int32_t xmlRecords = 0;

  static inline std::vector<Question> questionsFromAddress;

  void Awake() override;
  // Started by the message "GetXMLFromAddress" with "Online" or "Local".
  engine::Routine GetXMLFromAddress(std::string addressTypeName);
  // The address handed to the web fetch.
  std::string Url(AddressType type) const;

  static void Describe(engine::TypeInfo<VNKDynamicXML>& t);

 private:
  bool UseCache();
  std::shared_ptr<const platform::FetchRequest> BeginFetch(const std::string& addressTypeName);
  static engine::WaitAwaiter Until(std::shared_ptr<const platform::FetchRequest> request);
  void Finish(const platform::FetchResult& r);
  void ShowError(const std::string& message);
};

}  // namespace Vennick::Types

BOROUGH_ENUM(Vennick::Types::AddressType, {Vennick::Types::AddressType::Online, "Online"},
             {Vennick::Types::AddressType::Local, "Local"});
