package cn.morvu.kro;

import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import javax.imageio.ImageIO;

/** The GL context that the activity's view gives its renderer thread, made by a small library of the test's own. */
final class GlContext {
    static native void makeCurrent(int width, int height);
    static native byte[] readPixels(int width, int height);
    static native void release();

    /** What the surface shows, as 0xRRGGBB values from the top left. */
    static int[] picture(int width, int height) {
        byte[] bytes = readPixels(width, height);
        int[] pixels = new int[width * height];
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                int at = ((height - 1 - y) * width + x) * 4;
                pixels[y * width + x] = (bytes[at] & 0xff) << 16 | (bytes[at + 1] & 0xff) << 8 | bytes[at + 2] & 0xff;
            }
        }
        return pixels;
    }

    static void save(int[] pixels, int width, int height, File file) throws IOException {
        BufferedImage image = new BufferedImage(width, height, BufferedImage.TYPE_INT_RGB);
        image.setRGB(0, 0, width, height, pixels, 0, width);
        ImageIO.write(image, "png", file);
    }
}
