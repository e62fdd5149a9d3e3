package cn.morvu.kro;

import static cn.morvu.kro.Calls.check;
import static cn.morvu.kro.Calls.record;

import java.io.BufferedReader;
import java.io.File;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayDeque;
import java.util.Collections;
import java.util.Comparator;
import java.util.Queue;
import java.util.concurrent.TimeUnit;

/** Runs the game's library as the activity does, from its load to the village, against local servers of its own. */
public final class LibraryTest {
    static final int WIDTH = 800;
    static final int HEIGHT = 480;

    public static void main(String[] arguments) throws Exception {
        String library = arguments[0];
        String content = arguments[1];
        String serverProgram = arguments[2];
        System.load(arguments[3]);
        File data = Files.createTempDirectory("kro").toFile();
        Process server = null;
        try {
            server = new ProcessBuilder(serverProgram, "--port", "0", "--data-dir", new File(data, "server").getPath(),
                    "--content", content).redirectError(ProcessBuilder.Redirect.INHERIT).start();
            String url = webUrl(server);
            System.load(library);
            play(content, new File(data, "client").getPath(), url);
        } finally {
            if (server != null) {
                server.destroy();
                server.waitFor();
            }
            try (var files = Files.walk(data.toPath())) {
                files.sorted(Comparator.reverseOrder()).map(Path::toFile).forEach(File::delete);
            }
        }
    }

    /** The server says where it listens once it does; what it says after that is passed on. */
    static String webUrl(Process server) throws Exception {
        var output = new BufferedReader(new InputStreamReader(server.getInputStream(), StandardCharsets.UTF_8));
        String line = output.readLine();
        check(line != null && line.startsWith("listening on "), "the local servers start: " + line);
        Thread relay = new Thread(() -> output.lines().forEach(System.out::println));
        relay.setDaemon(true);
        relay.start();
        return line.substring("listening on ".length());
    }

    static void play(String content, String writable, String webUrl) throws Exception {
        DeviceHelper.channel = "KRO_CHANNEL_KUAIWAN";
        new File(writable).mkdirs();
        GlContext.makeCurrent(WIDTH, HEIGHT);
        GameRenderer.nativeConfigure(content, writable, webUrl, webUrl);
        GameRenderer.nativeInit(WIDTH, HEIGHT);
        GameRenderer.nativeInit(WIDTH, HEIGHT);
        check(Collections.frequency(Calls.notes, "Login[]") == 1, "one launch asks for one login: " + Calls.notes);
        INormal.onCCallbackFunction(0, 0, "a user of another channel");
        check(IKuaiWan.checkIsDefaultPlatform(), "no account is stored");

        // Half a second at a time, as reading the picture back costs about a frame.
        long deadline = System.nanoTime() + TimeUnit.SECONDS.toNanos(60);
        while (!(Calls.notes.contains("TCAgentEvent[G_Login_R, Success]") && showsVillage())) {
            check(System.nanoTime() < deadline, "the village is on screen: " + Calls.notes);
            checkNoAlert();
            for (int frame = 0; frame < 15; ++frame)
                Renderer.frame();
        }
        check(Calls.notes.stream().anyMatch(note -> note.matches("setUserId\\[\\w+\\]")), "the account: " + Calls.notes);
        check(!IKuaiWan.checkIsDefaultPlatform(), "the channel's account is stored");
        String shots = System.getenv("KRO_SCREENSHOTS");
        if (shots != null)
            GlContext.save(GlContext.picture(WIDTH, HEIGHT), WIDTH, HEIGHT, new File(shots, "jvm-village.png"));

        GameInput.nativeTouch(0, 0, 10, 10);
        GameInput.nativeTouch(2, 0, 10, 10);
        GameInput.nativeBackKey();
        GameRenderer.nativeOnPause();
        check(GameRenderer.nativeRender(), "the game runs");
        GameRenderer.nativeOnResume();
        check(Calls.notes.contains("TCAgentEvent[G_EnterFg]"), "the return is reported: " + Calls.notes);
        Renderer.frame();
        checkNoAlert();

        GameRenderer.nativeShutDown();
        GlContext.release();
    }

    /** The game tells of a failure by an alert of the system's. */
    static void checkNoAlert() {
        check(Calls.notes.stream().noneMatch(note -> note.startsWith("showDialog")), "an alert: " + Calls.notes);
    }

    /** Most of the screen is grass: the loading picture has far less, and the clouds that cover the map none. */
    static boolean showsVillage() {
        int[] pixels = GlContext.picture(WIDTH, HEIGHT);
        int grass = 0;
        for (int pixel : pixels) {
            int red = pixel >> 16 & 0xff, green = pixel >> 8 & 0xff, blue = pixel & 0xff;
            if (green > red + 8 && green > blue + 8)
                ++grass;
        }
        return grass > pixels.length * 6 / 10;
    }
}

/** The renderer thread's queue: what the UI thread and the SDKs hand over runs there between two frames. */
final class Renderer {
    static final Queue<Runnable> events = new ArrayDeque<>();

    static void queueEvent(Runnable event) {
        events.add(event);
    }

    /** A frame of the view's pace, 30 a second, with the events queued before it. */
    static void frame() throws InterruptedException {
        long due = System.nanoTime() + TimeUnit.SECONDS.toNanos(1) / 30;
        for (Runnable event; (event = events.poll()) != null;)
            event.run();
        check(GameRenderer.nativeRender(), "the game runs");
        long left = due - System.nanoTime();
        if (left > 0)
            TimeUnit.NANOSECONDS.sleep(left);
    }
}

final class GameRenderer {
    static native void nativeConfigure(String content, String writable, String webUrl, String channelAccountUrl);
    static native void nativeInit(int width, int height);
    static native boolean nativeRender();
    static native void nativeOnPause();
    static native void nativeOnResume();
    static native void nativeShutDown();
}

final class GameInput {
    static native void nativeTouch(int phase, int finger, float x, float y);
    static native void nativeBackKey();
}

final class IKuaiWan {
    static Object rtnObject() { return new IKuaiWan(); }

    /** The SDK shows its screen, and answers later with a ticket for the game's web server to exchange. */
    public void Login() {
        record(null);
        Renderer.queueEvent(() -> OnGetUserInfo(0, "ticket"));
    }

    public void setUserId(String id) { record(null, id); }

    static native void OnGetUserInfo(int code, String sid);
    static native boolean checkIsDefaultPlatform();
}

final class INormal {
    static native void onCCallbackFunction(int type, int result, String text);
}
