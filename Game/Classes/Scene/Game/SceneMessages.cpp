/*
 * Carries messages from the scene to its playground, UI and background, and brings the battle
 * computer's answers back to it. The sending methods each hand the message to the scene's own
 * MessageSupport first and then differ in who else receives it; a playground, UI manager or
 * background that is not there is skipped. Answers take the other direction: threadSendMessage
 * queues them in _replies under _replyLock, and update takes them out one by one and passes them
 * to the handler for their ID.
 */
#include <chrono>

#include "Engine/Base/Log.h"
#include "Model/ModelNames.h"
#include "Scene/Battle/BattleComputer.h"
#include "Scene/Battle/BattleNames.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/Layers/BackgroundLayer.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/UIBridge/UIManager.h"

namespace kro::Game {

using Core::Delivery;
using Core::Message;
using Core::MessagePtr;

namespace {

// The battle computer's answers are handled in batches. Those after the first share this much of a frame.
constexpr int kRepliesPerBatch = 10;
constexpr std::chrono::microseconds kReplyBudget{50};

/// The source of a battle command, or its target if it names no source.
PlaygroundLayer::EntityPtr addresseeOf(const Message& command, const PlaygroundLayer& playground) {
    using namespace Battle;
    const bool hasSource = command.hasParameter(PARAMETER_SOURCE_OBJECT_ID);
    const Name id = hasSource ? PARAMETER_SOURCE_OBJECT_ID : PARAMETER_TARGET_OBJECT_ID;
    const Name type = hasSource ? PARAMETER_SOURCE_OBJECT_TYPE : PARAMETER_TARGET_OBJECT_TYPE;
    // A command with neither ID has no addressee, and sendCommandToObj then leaves it to the
    // playground, as it does when the lookup finds no entity.
    if (!command.hasParameter(id))
        return nullptr;

    switch (command.get<Model::EntityType>(type)) {
        case Model::EntityType::Character: return playground.getCharacterByObjectID(command.get<int>(id));
        case Model::EntityType::Building:
        case Model::EntityType::Trap: return playground.getBuildingByObjectID(command.get<int>(id));
        default: return nullptr;
    }
}

}  // namespace

void GameScene::dispatchMessage(const MessagePtr& message, Delivery delivery) {
    dispatchMessages({message}, delivery);
}

void GameScene::dispatchMessages(const std::vector<MessagePtr>& messages, Delivery delivery) {
    // The scene's own dispatch goes through the whole list before the playground, UI or background
    // is given any of it.
    for (const MessagePtr& message : messages)
        MessageSupport::dispatchMessage(message, delivery);
    if (_playground)
        _playground->sendMessages(messages, delivery);
    sendToUiAndCamera(messages, delivery);
}

void GameScene::sendToUiAndCamera(const std::vector<MessagePtr>& messages, Delivery delivery) {
    if (_uiManager)
        _uiManager->sendMessages(messages, delivery);
    if (_background)
        _background->messageSupport().sendMessages(messages, delivery);
}

void GameScene::sendMessageToObj(Name id, Core::Parameters parameters, Delivery delivery) {
    sendMessageToObj(Message::create(id, std::move(parameters)), delivery);
}

void GameScene::sendMessageToObj(const MessagePtr& message, Delivery delivery) {
    using Model::Data::PARAMETER_ID;
    MessageSupport::dispatchMessage(message, delivery);
    if (!_playground)
        return;

    // An ID counts here only if it belongs to a building. With a match, the building gets the
    // message and the playground handles its contents as well; with no ID or no match, the message
    // goes through the playground's sendMessage instead.
    const auto building =
        message->hasParameter(PARAMETER_ID) ? _playground->getBuildingByObjectID(message->get(PARAMETER_ID)) : nullptr;
    if (building) {
        building->sendMessage(message, delivery);
        _playground->handleMessage(message->id(), message->parameters(), delivery);
    } else {
        _playground->sendMessage(message, delivery);
    }
    sendToUiAndCamera({message}, delivery);
}

void GameScene::sendMessageToUi(Name id, Core::Parameters parameters, Delivery delivery) {
    const MessagePtr message = Message::create(id, std::move(parameters));
    MessageSupport::dispatchMessage(message, delivery);
    if (_uiManager)
        _uiManager->sendMessage(message, delivery);
}

void GameScene::sendCommandToObj(Name id, Core::Parameters parameters, Delivery delivery) {
    const MessagePtr command = Message::create(id, std::move(parameters));
    MessageSupport::dispatchMessage(command, delivery);
    if (!_playground)
        return;
    if (const auto entity = addresseeOf(*command, *_playground))
        entity->sendMessage(command, delivery);
    else
        _playground->handleMessage(id, command->parameters(), delivery);
}

void GameScene::threadSendMessage(Name id, Core::Parameters parameters) {
    // Building the message before taking the lock keeps the locked part down to the push.
    MessagePtr reply = Message::create(id, std::move(parameters));
    const std::lock_guard lock(_replyLock);
    _replies.push_back(std::move(reply));
}

// A null result means the queue is empty and ends the loop in update. The lock is released on
// return, so a handler runs without it and can itself queue a further reply without blocking.
MessagePtr GameScene::takeReply() {
    const std::lock_guard lock(_replyLock);
    if (_replies.empty())
        return nullptr;
    MessagePtr reply = std::move(_replies.front());
    _replies.pop_front();
    return reply;
}

void GameScene::update(float) {
    engine::Clock::Duration budgetStart{};
    for (int handled = 1; const MessagePtr reply = takeReply(); ++handled) {
        // A reply with another ID is dropped, though it still counts towards the batch.
        if (reply->id() == CT_ACK_SELECTTARGET)
            CT_onAckSelectTarget(*reply);
        else if (reply->id() == CT_ACK_CALCPATH)
            CT_onAckCalcPath(*reply);

        // The first ten replies are handled untimed. The budget then runs from the tenth reply and
        // is not restarted: if replies 11 to 20 take 30 microseconds and 21 to 30 another 30, the
        // check passes at 20 and stops at 30, since 60 exceeds 50. What remains stays queued, in
        // order, for the next update.
        if (handled == kRepliesPerBatch) {
            budgetStart = engine::Clock::monotonic();
        } else if (handled % kRepliesPerBatch == 0 && engine::Clock::monotonic() - budgetStart > kReplyBudget) {
            engine::log::debug("Process computer message exceed time, next...");
            return;
        }
    }
}

}  // namespace kro::Game
