/*
 * Starts GTK once per process and plays queued key names into dialog windows as synthetic key
 * events. A window that gets fed keys is tied to a heap-allocated job by two signals: "show"
 * records the window's texts and starts the timers, and "destroy" stops any timer and frees the
 * job. The keys go out from timer callbacks, one per tick, so they arrive only while a GTK main
 * loop runs, such as that of a modal dialog.
 */
#include "platform/dialog/GtkSession.h"

#include <optional>
#include <sstream>
#include <vector>

#include "platform/dialog/DialogKeyFeed.h"

namespace Platform {

std::optional<std::string> TakeFedKeys();                 // DialogKeyFeed.cpp
void NoteShownWindow(DialogKeyFeed::ShownWindow window);  // DialogKeyFeed.cpp

namespace {

constexpr guint kFirstKeyDelayMs = 150;
constexpr guint kKeyIntervalMs = 40;

// The keys still to type into one window.
struct KeyJob {
  // Not owned: no reference is held, and the job ends with the window's "destroy" signal.
  GtkWidget* window = nullptr;
  std::vector<guint> keys;
  // Index of the next key. Above 0 it also tells StartTyping that typing has begun.
  size_t next = 0;
  // Source id of the running timer, 0 when there is none. It has to be 0 once the source has
  // ended, or ForgetWindow would remove an id that is no longer there.
  guint timer = 0;
};

void SendKey(GtkWidget* window, guint keyval, GdkEventType type) {
  GdkWindow* target = gtk_widget_get_window(window);
  if (!target) return;
  GdkDisplay* display = gdk_window_get_display(target);
  GdkEvent* event = gdk_event_new(type);
  // The event owns a reference to its window, which gdk_event_free drops, so one is taken here.
  event->key.window = GDK_WINDOW(g_object_ref(target));
  event->key.send_event = TRUE;
  event->key.time = GDK_CURRENT_TIME;
  event->key.keyval = keyval;
  GdkKeymapKey* entries = nullptr;
  gint count = 0;
  // The first key that yields this keyval supplies the keycode and group. If the keymap has none,
  // both stay zero and the keyval alone identifies the key.
  if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval, &entries, &count) && count > 0) {
    event->key.hardware_keycode = static_cast<guint16>(entries[0].keycode);
    event->key.group = static_cast<guint8>(entries[0].group);
  }
  g_free(entries);
  if (GdkSeat* seat = gdk_display_get_default_seat(display)) gdk_event_set_device(event, gdk_seat_get_keyboard(seat));
  gtk_main_do_event(event);
  gdk_event_free(event);
}

void ForgetWindow(GtkWidget*, gpointer data) {
  auto* job = static_cast<KeyJob*>(data);
  // A timer left running would call back with the deleted job.
  if (job->timer) g_source_remove(job->timer);
  delete job;
}

gboolean TypeNextKey(gpointer data) {
  auto* job = static_cast<KeyJob*>(data);
  if (job->next >= job->keys.size()) {
    job->timer = 0;
    return G_SOURCE_REMOVE;
  }
  // An unmapped window uses up the tick but not the key, which is tried again at the next one.
  if (!gtk_widget_get_mapped(job->window)) return G_SOURCE_CONTINUE;
  const guint keyval = job->keys[job->next++];
  // The press may close the window and so end the job: keep what is needed.
  GtkWidget* window = job->window;
  g_object_ref(window);
  const bool last = job->next >= job->keys.size();
  // Cleared before the key is sent, as the job may be gone afterwards. If an earlier key closes
  // the window, ForgetWindow removes this very source, and the G_SOURCE_CONTINUE returned below no
  // longer matters.
  if (last) job->timer = 0;
  SendKey(window, keyval, GDK_KEY_PRESS);
  // A press that closed the window leaves it without a GdkWindow, and then no release is sent.
  if (gtk_widget_get_window(window)) SendKey(window, keyval, GDK_KEY_RELEASE);
  g_object_unref(window);
  return last ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
}

// The texts of the labels below `widget`, internal children included.
void CollectTexts(GtkWidget* widget, gpointer data) {
  auto* texts = static_cast<std::vector<std::string>*>(data);
  if (GTK_IS_LABEL(widget)) {
    const gchar* text = gtk_label_get_text(GTK_LABEL(widget));
    if (text && text[0] != '\0') texts->emplace_back(text);
  }
  if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), CollectTexts, texts);
}

void StartTyping(GtkWidget* window, gpointer data) {
  auto* job = static_cast<KeyJob*>(data);
  // "show" can be emitted again when a window is hidden and reshown. Typing under way or already
  // done is not restarted.
  if (job->timer || job->next > 0) return;
  DialogKeyFeed::ShownWindow shown;
  if (GTK_IS_WINDOW(window)) {
    const gchar* title = gtk_window_get_title(GTK_WINDOW(window));
    shown.title = title ? title : "";
  }
  CollectTexts(window, &shown.texts);
  NoteShownWindow(std::move(shown));
  // The one-shot delay hands over to the repeating timer, whose first tick comes an interval
  // later: the keys go out at about 190, 230, 270 ms after "show". The timer field takes the new
  // id before the one-shot ends.
  job->timer = g_timeout_add(
      kFirstKeyDelayMs,
      [](gpointer d) -> gboolean {
        auto* started = static_cast<KeyJob*>(d);
        started->timer = g_timeout_add(kKeyIntervalMs, TypeNextKey, started);
        return G_SOURCE_REMOVE;
      },
      job);
}

}  // namespace

bool GtkSession::Start() {
  // The static initialiser runs once, so a failed start is remembered too and not tried again by
  // later dialogs.
  static const bool started = [] {
    // No accessibility bus is needed, and its absence would only warn.
    g_setenv("NO_AT_BRIDGE", "1", FALSE);
    // A display server under load now and then drops a new connection while
    // it is being set up; a few more tries get through. Without a display one
    // try tells.
    constexpr int kTries = 8;
    for (int attempt = 0; attempt < kTries; ++attempt) {
      if (gtk_init_check(nullptr, nullptr) != FALSE) return true;
      if (!g_getenv("DISPLAY")) break;
    }
    return false;
  }();
  return started;
}

// Has to be called before the window is shown, since typing starts from the "show" signal. Each
// call takes one queued entry, even if none of its names turns out to be known.
void GtkSession::FeedKeysWhenShown(GtkWidget* window) {
  const std::optional<std::string> fed = TakeFedKeys();
  if (!fed) return;
  auto* job = new KeyJob;
  job->window = window;
  std::istringstream names(*fed);
  for (std::string name; names >> name;) {
    const guint keyval = gdk_keyval_from_name(name.c_str());
    // Names unknown to GDK come back as VoidSymbol and are skipped; the keys after them still go
    // out.
    if (keyval != GDK_KEY_VoidSymbol) job->keys.push_back(keyval);
  }
  g_signal_connect(window, "show", G_CALLBACK(StartTyping), job);
  g_signal_connect(window, "destroy", G_CALLBACK(ForgetWindow), job);
}

// "&Save_as && go" becomes "_Save__as & go": a single "&" marks the next character, "&&" is a
// literal "&", and a literal "_" is doubled so that GTK does not take it for a mnemonic. A lone
// "&" at the end is dropped.
std::string GtkSession::Mnemonic(const std::string& windowsText) {
  std::string out;
  out.reserve(windowsText.size());
  for (size_t i = 0; i < windowsText.size(); ++i) {
    const char c = windowsText[i];
    if (c == '&') {
      if (i + 1 < windowsText.size() && windowsText[i + 1] == '&') {
        out.push_back('&');
        ++i;
      } else if (i + 1 < windowsText.size()) {
        out.push_back('_');
      }
    } else if (c == '_') {
      out += "__";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

void GtkSession::Flush() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

}  // namespace Platform
