#pragma once

#include "app/scripted_prompt_service.h"

#include <gtest/gtest.h>

// The scripted prompt service installed for one test; an unexpected prompt fails the test.
class ScriptedPrompts : public Velto::ScriptedPromptService
{
public:
    ScriptedPrompts()
    {
        setFailureHandler([](const QString &message) { ADD_FAILURE() << qPrintable(message); });
    }
    ~ScriptedPrompts() override { EXPECT_EQ(pendingAnswers(), 0) << "scripted answers left over"; }

    // The prompts of one kind that were shown.
    std::vector<Velto::PromptRecord> shown(Velto::PromptRecord::Kind kind) const
    {
        std::vector<Velto::PromptRecord> out;
        for (const auto &r : records())
            if (r.kind == kind)
                out.push_back(r);
        return out;
    }

private:
    Velto::ScopedPromptService m_scope{this};
};
