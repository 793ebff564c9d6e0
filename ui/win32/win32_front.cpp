#include "ui/win32/win32_front.h"

#include <commctrl.h>
#include <shobjidl.h>

#include <optional>
#include <string>

#include "base/wide_text.h"
#include "ui/core/main_window_flow.h"
#include "ui/core/window_texts.h"
#include "ui/win32/com_pointer.h"
#include "ui/win32/main_window.h"

namespace tv {
namespace {

std::wstring startFolder() {
  const std::optional<std::filesystem::path> root = currentDriveRoot();
  return root ? root->wstring() : std::wstring();
}

}  // namespace

void Win32Front::runMainWindow(MainWindowFlow& flow) {
  Win32MainWindow window(flow, instance_);
  mainWindow_ = window.handle();
  window.show();
  MSG message{};
  while (window.exists()) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0 || got == -1) {  // the end of the program asked from elsewhere
      flow.verlaat();
      break;
    }
    // Tab moves between the buttons, Space presses the one that has the keyboard.
    if (window.exists() && IsDialogMessageW(window.handle(), &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  mainWindow_ = nullptr;
}

std::optional<std::filesystem::path> Win32Front::chooseWorkbook() {
  IFileOpenDialog* rawDialog = nullptr;
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(&rawDialog)))) {
    return std::nullopt;
  }
  ComPointer<IFileOpenDialog> dialog(rawDialog);
  const std::wstring title = wideFromUtf8(tr(texts::kChooseTitle));
  const std::wstring xlsxName = wideFromUtf8(tr(texts::kXlsxFilterName));
  const std::wstring xlsxPattern = wideFromUtf8(texts::kXlsxFilterPattern);
  const std::wstring answersName = wideFromUtf8(tr(texts::kAnswersFilterName));
  const std::wstring answersPattern = wideFromUtf8(texts::kAnswersFilterPattern);
  const std::wstring allName = wideFromUtf8(tr(texts::kAllFilesFilterName));
  const std::wstring allPattern = wideFromUtf8(texts::kAllFilesFilterPattern);
  const COMDLG_FILTERSPEC filters[] = {{xlsxName.c_str(), xlsxPattern.c_str()},
                                       {answersName.c_str(), answersPattern.c_str()},
                                       {allName.c_str(), allPattern.c_str()}};
  dialog->SetTitle(title.c_str());
  dialog->SetFileTypes(3, filters);
  dialog->SetFileTypeIndex(1);  // counted from 1: "xlsx bestanden"
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  dialog->SetOptions(options | FOS_FORCEFILESYSTEM | FOS_FILEMUSTEXIST | FOS_PATHMUSTEXIST |
                     FOS_NOCHANGEDIR);
  // SetFolder, not SetDefaultFolder: the root each time, whatever was chosen before.
  const std::wstring folder = startFolder();
  IShellItem* rawFolder = nullptr;
  if (!folder.empty() &&
      SUCCEEDED(SHCreateItemFromParsingName(folder.c_str(), nullptr, IID_PPV_ARGS(&rawFolder)))) {
    ComPointer<IShellItem> start(rawFolder);
    dialog->SetFolder(start.get());
  }

  if (FAILED(dialog->Show(mainWindow_))) return std::nullopt;  // cancelled
  IShellItem* rawResult = nullptr;
  if (FAILED(dialog->GetResult(&rawResult))) return std::nullopt;
  ComPointer<IShellItem> result(rawResult);
  PWSTR name = nullptr;
  if (FAILED(result->GetDisplayName(SIGDN_FILESYSPATH, &name))) return std::nullopt;
  std::filesystem::path chosen(name);
  CoTaskMemFree(name);
  return chosen;
}

namespace {

// A top-level window of its own, never shown and without a title, so that
// nothing but the box bears a title; destroyed with this object.
class HiddenOwner {
 public:
  explicit HiddenOwner(HINSTANCE instance)
      : window_(CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr,
                                instance, nullptr)) {}
  ~HiddenOwner() {
    if (window_ != nullptr) DestroyWindow(window_);
  }
  HiddenOwner(const HiddenOwner&) = delete;
  HiddenOwner& operator=(const HiddenOwner&) = delete;
  HWND handle() const { return window_; }

 private:
  HWND window_;
};

// The answers' buttons. `no` is the dialog's cancel button: Escape, the close
// box and Alt+F4 press it, on Windows and under Wine alike (Wine's task dialog
// ends on Escape only through a button of that id).
constexpr int kYesButton = 100;
constexpr int kNoButton = IDCANCEL;

}  // namespace

bool Win32Front::ask(BoxOwner owner, const Question& question) {
  const std::wstring title = wideFromUtf8(question.title);
  const std::wstring text = wideFromUtf8(question.text);
  const std::wstring yes = wideFromUtf8(question.yes);
  const std::wstring no = wideFromUtf8(question.no);
  std::optional<HiddenOwner> hidden;
  if (owner == BoxOwner::kHiddenWindow) hidden.emplace(instance_);
  const TASKDIALOG_BUTTON buttons[] = {{kYesButton, yes.c_str()}, {kNoButton, no.c_str()}};
  TASKDIALOGCONFIG config{};
  config.cbSize = sizeof config;
  config.hwndParent = hidden ? hidden->handle() : mainWindow_;
  config.hInstance = instance_;
  // Escape and the close box end it with IDCANCEL, the `no` button's id.
  config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
  config.pszWindowTitle = title.c_str();
  config.pszMainIcon = TD_WARNING_ICON;
  config.pszContent = text.c_str();
  config.cButtons = 2;
  config.pButtons = buttons;
  config.nDefaultButton = kNoButton;
  if (hidden) SetForegroundWindow(hidden->handle());
  int chosen = 0;
  if (FAILED(TaskDialogIndirect(&config, &chosen, nullptr, nullptr))) return false;
  return chosen == kYesButton;
}

void Win32Front::inform(BoxOwner owner, const Message& box) {
  const std::wstring title = wideFromUtf8(box.title);
  const std::wstring text = wideFromUtf8(box.text);
  if (owner == BoxOwner::kMainWindow) {
    MessageBoxW(mainWindow_, text.c_str(), title.c_str(), MB_OK | MB_ICONINFORMATION);
    return;
  }
  // The box comes to the front, as no other window of the program is there
  // to lead to it.
  const HiddenOwner hidden(instance_);
  MessageBoxW(hidden.handle(), text.c_str(), title.c_str(),
              MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
}

}  // namespace tv
