#pragma once

#include <string>

#include "editor/CommitResult.h"
#include "editor/EditTarget.h"
#include "model/Project.h"
#include "platform/UserPrompt.h"

// What a commit rule works on: the live project, the edited cell, the prompt for its
// questions and messages, and the result it fills in.
struct CommitContext {
    Project& project;
    EditTarget target;
    UserPrompt& prompt;
    bool pulseOutput = false;  // the view's flag: the subnet's Output Pulse row takes a value
    CommitResult result{};

    const ProjectState& State() const { return project.m_State; }
    CONFIG& Subnet() { return project.m_Config[target.slot]; }
    NODE& Node() { return Subnet().m_node[target.index - 1]; }
    INSTRUCTION& Command() { return Subnet().m_command[target.index - 1]; }
};

// The commit rules of the row tables (editor/*Rows.cpp). A rule writes the model,
// refusing a bad value (the stored one stays), asks or tells the user through the
// prompt and names what else the view must draw again; the dispatch in
// editor/ValueCommit.cpp draws the edited row again and marks the project modified.

// Subnet rows picked in the combo box.
void SelectProtocol(CommitContext& c, const std::string& choice);
void CloseProtocol(CommitContext& c, const std::string& choice);
void SelectBaudRate(CommitContext& c, const std::string& choice);
void SelectDataBits(CommitContext& c, const std::string& choice);
void CloseDataBits(CommitContext& c, const std::string& choice);  // the seven-bit rule
void SelectParity(CommitContext& c, const std::string& choice);
void SelectStopBits(CommitContext& c, const std::string& choice);
void SelectTransMode(CommitContext& c, const std::string& choice);
void SelectOutputMode(CommitContext& c, const std::string& choice);
void CloseOutputMode(CommitContext& c, const std::string& choice);
// Row 12: the communication mode of a PROFINET User Config subnet; the control mode
// of a User Config subnet of bus type 3.
void SelectCommMode(CommitContext& c, const std::string& choice);
void CloseCommMode(CommitContext& c, const std::string& choice);
void SelectControlMode(CommitContext& c, const std::string& choice);
// Row 15: the status word of the protocol's block.
void SelectStatusWord(CommitContext& c, const std::string& choice);
// Row 16: Auto Demotion of a Master, the byte swap of a Slave or Custom Protocol subnet.
void SelectSwapRow(CommitContext& c, const std::string& choice);
// Rows 15, 17 and 18 of a User Config subnet of bus type 3; the choices of rows 17
// and 18 are written as they are (SelectUserField).
void SelectAutoSend(CommitContext& c, const std::string& choice);
void CloseUseCrc(CommitContext& c, const std::string& choice);
void CloseInterface(CommitContext& c, const std::string& choice);

// A User Config field that takes the choice as it is.
template <std::string USERPARAM::*field>
void SelectUserField(CommitContext& c, const std::string& choice) {
    c.Subnet().m_user.*field = choice;
}

// A command field that takes the choice as it is.
template <std::string INSTRUCTION::*field>
void SelectCommandField(CommitContext& c, const std::string& choice) {
    c.Command().*field = choice;
}

// Subnet rows typed into the edit box.
void TypedSlaveAddress(CommitContext& c, const std::string& text);
void TypedRespTimeout(CommitContext& c, const std::string& text);
void TypedPollDelay(CommitContext& c, const std::string& text);
void TypedOutputPulse(CommitContext& c, const std::string& text);
void TypedScanRate(CommitContext& c, const std::string& text);
void TypedCharInterval(CommitContext& c, const std::string& text);
void TypedCharTimeout(CommitContext& c, const std::string& text);
void TypedFrameLength(CommitContext& c, const std::string& text);
void TypedAutoSendCycle(CommitContext& c, const std::string& text);
void TypedMapAddress(CommitContext& c, const std::string& text);
void TypedMapLength(CommitContext& c, const std::string& text);
void TypedDemotionTimes(CommitContext& c, const std::string& text);
void TypedDemotionTime(CommitContext& c, const std::string& text);

// Node and command rows typed into the edit box.
void TypedNodeAddress(CommitContext& c, const std::string& text);
void TypedCommandNumber(CommitContext& c, const std::string& text);
void TypedStartAddress(CommitContext& c, const std::string& text);
void TypedDataCount(CommitContext& c, const std::string& text);
void TypedMappingAddress(CommitContext& c, const std::string& text);
void TypedBitOffset(CommitContext& c, const std::string& text);
