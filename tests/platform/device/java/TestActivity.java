import java.lang.ref.WeakReference;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import java.util.Locale;

/** A host activity that answers in ways that show what it was given. Every method throws for the text "fail". */
public class TestActivity {
    public static class Configuration {
        public Locale locale = Locale.forLanguageTag("zh-Hant-TW");
    }

    public static class Resources {
        public Configuration getConfiguration() {
            return watch(new Configuration());
        }
    }

    private static final List<WeakReference<Object>> watched = new ArrayList<>();

    /** How many of the objects that went to native code, or came from it, something still holds. */
    static synchronized int countHeld() {
        System.gc();
        watched.removeIf(reference -> reference.get() == null);
        return watched.size();
    }

    private static synchronized <T> T watch(T object) {
        watched.add(new WeakReference<>(object));
        return object;
    }

    private static void take(String text) {
        if (watch(text).equals("fail")) throw watch(new IllegalStateException("城门 🏰"));
    }

    public TestActivity() {
        watch(this);
    }

    native void OnSDKCallback(String event);

    native void SetScrollVal(String value);

    public String invokeSDK(String event) {
        take(event);
        return event.isEmpty() ? null : watch(event.codePointCount(0, event.length()) + " " + event);
    }

    public void invokeSDKOnMainThread(String event) throws InterruptedException {
        take(event);
        Thread sender = new Thread(() -> {
            OnSDKCallback(event + "𠮷");
            SetScrollVal("0.5");
        });
        sender.start();
        sender.join();
    }

    public byte[] getAssetsFileBytes(String path) {
        return isFileExist(path) ? watch(path.getBytes(StandardCharsets.UTF_8)) : null;
    }

    public boolean isFileExist(String path) {
        take(path);
        return !path.equals("missing");
    }

    public long getAssetsFileSize(String path) {
        take(path);
        return (1L << 40) + path.length();
    }

    public Resources getResources() {
        return watch(new Resources());
    }
}
