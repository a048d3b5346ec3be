// Sharing a picture (a script run before the program): the system's share sheet with the file
// where the browser offers to share files, else the picture is downloaded.
var eggShare = {
  picture: function (path, bytes) {
    var name = path.split("/").pop() || "egg.png";
    var file = new File([bytes], name, { type: "image/png" });
    if (navigator.canShare && navigator.canShare({ files: [file] })) {
      navigator.share({ files: [file], title: document.title }).catch(function (err) {
        // The user closing the sheet is no failure; anything else falls back to the download.
        if (err && err.name !== "AbortError") eggShare.download(name, file);
      });
      return;
    }
    eggShare.download(name, file);
  },
  download: function (name, file) {
    var url = URL.createObjectURL(file);
    var a = document.createElement("a");
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
  },
};
