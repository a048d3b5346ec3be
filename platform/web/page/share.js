// Sharing a picture (a script run before the program): the system's share sheet with the file
// where the browser offers to share files, else the picture is downloaded. Each picture is held
// only until the sheet has settled or the download has taken it; `held` counts those still held.
var eggShare = {
  held: 0,
  picture: function (path, bytes) {
    var name = path.split("/").pop() || "egg.png";
    var file = new File([bytes], name, { type: "image/png" });
    bytes = null;
    eggShare.held++;
    if (navigator.canShare && navigator.canShare({ files: [file] })) {
      navigator.share({ files: [file], title: document.title }).then(function () {
        eggShare.held--;
      }, function (err) {
        // The user closing the sheet is no failure; anything else falls back to the download.
        if (err && err.name !== "AbortError") eggShare.download(name, file);
        eggShare.held--;
      });
      return;
    }
    eggShare.download(name, file);
    eggShare.held--;
  },
  download: function (name, file) {
    var url = URL.createObjectURL(file);
    var a = document.createElement("a");
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    // The browser reads the address when the click starts the download; the short wait is for
    // browsers that read it a moment later. Until revoked, the address keeps the bytes alive.
    eggShare.held++;
    setTimeout(function () {
      URL.revokeObjectURL(url);
      eggShare.held--;
    }, 1000);
  },
};
