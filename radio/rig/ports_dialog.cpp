// The port dialog: keyer and rig ports of both radios, checked silently at
// start-up and asked for after PORTS or at the first problem; the radio
// models and their rig parameter files.
#include <optional>
#include <string>

#include <cstdlib>
#include <vector>

#include "console/basic_text.h"
#include "console/box.h"
#include "console/configuration.h"
#include "console/console_services.h"
#include "console/field/field_input.h"
#include "platform/files.h"
#include "radio/rig/rig_control.h"

namespace radio {

namespace {

constexpr int kKeyerChannel = 16, kRig1Channel = 17, kRig2Channel = 18;

bool IsLptPort(int port) { return port >= 51 && port <= 54; }

void Beep(console::Toolkit& tk) {
  console::PlayTone(tk, tk.sidetoneHz, tk.beepTicks);
  console::PlayTone(tk, 32767, tk.beepTicks);
}

std::string Busy(int port, int trailingBlanks) {
  return "COM" + std::to_string(port) + " does not exist, or is busy" + std::string(static_cast<size_t>(trailingBlanks), ' ');
}

const char* const kKeyer1Prompt[4] = {"CW Port for first Radio:", "  0 for none              ",
                                      "  1 - 24 for COM1 to COM24", " 51 - 54 for LPT1 to LPT4 "};
const char* const kKeyer2Prompt[4] = {"CW Port for second radio:", "  0 for none               ",
                                      "  1 - 24 for COM1 to COM24 ", " 51 - 54 for LPT1 to LPT4  "};
const char* const kRig1Prompt[4] = {"Control Port for Radio 1:", "  0 for no Rig Control    ",
                                    "  1 - 24 for COM1 to COM24", ""};
const char* const kRig2Prompt[4] = {"Control Port for Radio 2:", "  0 for no second radio   ",
                                    "  1 - 24 for COM1 to COM24", ""};
const char* const kModel1Prompt[4] = {"Radio-1 Model?         ", "Enter (leave blank) to ", "  list supported rigs.   ",
                                      ""};
const char* const kModel2Prompt[4] = {"Radio-2 Model?     ", "If no second Radio  ", "         Enter NONE      ", ""};

}  // namespace

void RigControl::dialogMessage(const std::string& text, int ms) {
  const console::WindowDescriptor& w = tk_.window;
  tk_.color(w.boxTextColour, w.windowColour);
  tk_.printAt(w.boxTop + 10, 24, text);
  tk_.pause(ms);
  tk_.printAt(w.boxTop + 10, 24, std::string(text.size(), ' '));
}

void RigControl::showPromptBox(const char* const lines[4]) {
  const console::WindowDescriptor& w = tk_.window;
  tk_.color(w.boxTextColour, w.windowColour);
  for (int r = 3; r <= 10; ++r) tk_.printAt(w.boxTop + r, w.boxLeft + 4, std::string(39, ' '));
  tk_.pause(300);
  tk_.color(w.boxTextColour | 8, w.windowColour);
  tk_.printAt(w.boxTop + 3, w.boxLeft + 4, lines[0]);
  tk_.color(w.boxTextColour, w.windowColour);
  for (int i = 1; i < 4; ++i) tk_.printAt(w.boxTop + 4 + i, w.boxLeft + 4, lines[i]);
}

int RigControl::askPortNumber(const char* const lines[4], int current) {
  if (state.portsInteractive == 0) return current;
  showPromptBox(lines);
  console::FieldRequest request;
  request.text = std::to_string(current);
  request.mode = "I";
  request.minLen = 1;
  request.maxLen = 2;
  request.row = tk_.window.boxTop + 3;
  request.col = tk_.window.boxLeft + 31;
  request.foreColour = tk_.window.boxTextColour | 8;
  request.backColour = tk_.window.windowColour;
  return std::atoi(console::RunField(tk_, request).text.c_str());
}

std::string RigControl::askModel(const char* const lines[4], const std::string& current) {
  showPromptBox(lines);
  console::FieldRequest request;
  request.text = current;
  request.mode = "N";
  request.maxLen = 8;
  request.row = tk_.window.boxTop + 3;
  request.col = tk_.window.boxLeft + 28;
  request.foreColour = tk_.window.boxTextColour | 8;
  request.backColour = tk_.window.windowColour;
  std::string model = console::RunField(tk_, request).text;
  while (!model.empty() && model.back() == ' ') model.pop_back();
  for (char& c : model)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return model;
}

bool RigControl::testOpenComPort(int kind, int port) {
  if (port == 0) return true;
  const int channel = kind == 0 ? kKeyerChannel : kind == 1 ? kRig1Channel : kRig2Channel;
  if (channels_ == nullptr) return false;
  channels_->close(channel);
  tk_.pause(5);
  const bool ok = channels_->open(channel, port) == CatIo::kOk;
  if (kind != 0) state.rigPortsOpened = false;
  return ok;
}

void RigControl::askPortSettings() {
  console::Settings& s = tk_.settings;
  auto refuse = [this](int& value) {
    value = 0;
    state.portsInteractive = 1;
  };
  // 1, 2: the keyer ports.
  for (int radio = 1; radio <= 2; ++radio) {
    int& port = radio == 1 ? s.keyer1Port : s.keyer2Port;
    for (;;) {
      port = askPortNumber(radio == 1 ? kKeyer1Prompt : kKeyer2Prompt, port);
      if (port < 0 || (port > 24 && !IsLptPort(port))) {
        refuse(port);
        if (radio == 1) {
          Beep(tk_);
        } else {
          console::DoubleBeep(tk_);
        }
        continue;
      }
      if (port >= 1 && port <= 24 && !testOpenComPort(0, port)) {
        dialogMessage(Busy(port, radio == 1 ? 2 : 4), 3000);
        refuse(port);
        continue;
      }
      break;
    }
  }
  // 3: radio 1's rig port, which may share a keyer port.
  for (;;) {
    int& port = s.rig1Port;
    port = askPortNumber(kRig1Prompt, port);
    if (port < 0 || port > 24) {
      refuse(port);
      continue;
    }
    s.portSharing = 0;
    for (int keyer : {s.keyer1Port, s.keyer2Port}) {
      if (port > 0 && port == keyer) {
        s.portSharing = 1;
        dialogMessage("COM" + std::to_string(port) + " is now shared as a CW Port", 3000);
      }
    }
    if (!testOpenComPort(1, port)) {
      dialogMessage(Busy(port, 4), 3000);
      refuse(port);
      continue;
    }
    break;
  }
  if (s.rig1Port == 0) {
    s.rig2Port = 0;
    return;
  }
  // 4: radio 2's rig port, never shared.
  for (;;) {
    int& port = s.rig2Port;
    port = askPortNumber(kRig2Prompt, port);
    if (port < 0 || port > 24) {
      refuse(port);
      continue;
    }
    if (port > 0 && port == s.rig1Port) {
      dialogMessage("Radios cannot share COM" + std::to_string(port), 3000);
      refuse(port);
      continue;
    }
    if (port > 0 && (port == s.keyer1Port || port == s.keyer2Port)) {
      dialogMessage("COM" + std::to_string(port) + " cannot be shared as a CW Port", 3000);
      refuse(port);
      continue;
    }
    if (!testOpenComPort(2, port)) {
      dialogMessage(Busy(port, 5), 3000);
      refuse(port);
      continue;
    }
    break;
  }
  askRadioModels();
}

bool RigControl::askRadioModels() {
  console::Settings& s = tk_.settings;
  for (;;) {
    state.rigPortName[0] = ComDeviceName(s.rig1Port);
    state.rigPortName[1] = ComDeviceName(s.rig2Port);
    if (state.portsInteractive == 1) {
      const std::string model = askModel(kModel1Prompt, s.radio1File);
      if (model == "NONE") return false;
      if (model.empty()) {
        listRigFiles();
        continue;
      }
      s.radio1File = model;
      if (s.rig2Port > 0) {
        const std::string second = askModel(kModel2Prompt, s.radio2File);
        if (second == "NONE") return false;
        if (second.empty()) {
          listRigFiles();
          continue;
        }
        s.radio2File = second;
      }
    }
    if (loadRigParameterFiles()) return true;
    state.portsInteractive = 1;
  }
}

void RigControl::radioModelStep() {
  // The settings prompts' reload asks for no model: it reads the files again,
  // and a file that fails says so on the screen.
  if (tk_.settings.rig1Port == 0) return;
  loadRigParameterFiles();
}

bool RigControl::loadRigParameterFiles() {
  console::Settings& s = tk_.settings;
  for (int radio = 1; radio <= 2; ++radio) {
    if ((radio == 1 ? s.rig1Port : s.rig2Port) <= 0) continue;
    const std::string& model = radio == 1 ? s.radio1File : s.radio2File;
    // The model names a file in the working directory only.
    const std::optional<std::string> name = platform::MakeFileName(model, "QM");
    const std::string path = name ? workDir_ + "/" + platform::ResolveFileName(workDir_, *name) : "";
    std::optional<std::string> text;
    if (name && platform::FileExists(path)) text = platform::ReadWholeFile(path);
    if (!text) {
      dialogMessage(model + " not found ", 2000);
      return false;
    }
    const RigFileReading r = ReadRigParameterFile(*text);
    tk_.pause(5);
    if (!r.ok) {
      tk_.color(tk_.logColour, tk_.deskColour);
      tk_.printAt(24, 1, " " + r.badLineText);
      tk_.printAt(25, 1,
                  " QM Rig Parameter file corrupt at line " + console::JoinedNumber(r.badLine) +
                      " - no rig control link possible ");
      tk_.pause(2000);
      tk_.color(tk_.deskColour, tk_.deskColour);
      tk_.printAt(24, 1, std::string(80, ' '));
      tk_.printAt(25, 1, std::string(80, ' '));
      return false;
    }
    state.saved[static_cast<size_t>(radio - 1)] = r.set;
  }
  state.active = state.saved[s.activeRadio == 2 ? 1 : 0];
  host_.resetLptDataPort();
  state.rigPortsOpened = false;
  return true;
}

void RigControl::listRigFiles() {
  const std::vector<std::string> files = platform::ListFiles(workDir_, "*.QM");
  if (files.empty()) {
    tk_.color(tk_.logColour, tk_.deskColour);
    tk_.printAt(25, 1, "No rig control files found ");
    tk_.pause(5000);
    console::ResetMessageLine(tk_);
    return;
  }
  const console::WindowDescriptor saved = tk_.window;
  console::WindowDescriptor& w = tk_.window;
  w.boxTitle = " Rig Control Files ";
  w.boxTop = 17;
  w.boxLeft = 1;
  w.boxRows = 8;
  w.boxCols = 80;
  console::DrawWindowFrame(tk_);
  tk_.color(w.boxTextColour, w.windowColour);
  int row = w.boxTop + 1, col = 5;
  for (const std::string& file : files) {
    std::string name = file.substr(0, file.rfind('.'));
    name.resize(9, ' ');
    if (col + 9 > 78) {
      col = 5;
      ++row;
    }
    if (row >= w.boxTop + w.boxRows - 1) break;
    tk_.printAt(row, col, name);
    col += 9;
  }
  tk_.window = saved;
}

void RigControl::runPortsSetup() {
  state.portsInteractive = 1;
  host_.closeKeyerPort();
  if (channels_ != nullptr) {
    channels_->close(kKeyerChannel);
    channels_->close(kRig1Channel);
    channels_->close(kRig2Channel);
  }
  tk_.pause(5);
  state.rigPortsOpened = false;
  console::ShowDialogBackdrop(tk_);
  askPortSettings();
  host_.showConfigStatus();
  host_.initWinKey();
  console::DerivePollAndLinkTimes(tk_.settings);
}

}  // namespace radio
